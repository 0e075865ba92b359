/*
 * Checks that a MyToggle colours its text and icon and switches its two state images to match a
 * toggle, both when it becomes active and on changes while it is active. SetUp wires the look on
 * an inactive holder, so a test decides when it wakes by activating that holder; ExpectShows then
 * compares all four widgets at once.
 */
#include "audio/MyToggle.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shared/TestSupport.h"

using UITemplate::MyToggle;

namespace {

class MyToggleTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame();
        engine::SceneObject* row = scene->CreateObject("SoundRow");
        toggle = row->AddComponent<engine::Toggle>();
        text = scene->CreateObject("Icon", row)->AddComponent<engine::Text>();
        icon = scene->CreateObject("IconImage", row)->AddComponent<engine::Image>();
        on = scene->CreateObject("On", row)->AddComponent<engine::Image>();
        off = scene->CreateObject("Off", row)->AddComponent<engine::Image>();
        toggle->SetIsOn(true);
        holder = scene->CreateObject("Look", row);
        // Inactive before the component is added: otherwise it could be enabled while the fields
        // set below are still null.
        holder->SetActive(false);
        look = holder->AddComponent<MyToggle>();
        look->_iconText = text;
        look->_iconImage = icon;
        look->_activeStateImage = on;
        look->_disableStateImage = off;
        look->_toggle = toggle;
        look->_activeColor = engine::Color(0.1f, 0.9f, 0.5f, 1);
        look->_disableColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    }
    void TearDown() override {
        scene.reset();
        testsupport::ResetGame();
    }
    void ExpectShows(bool isOn) {
        const engine::Color c = isOn ? look->_activeColor : look->_disableColor;
        EXPECT_EQ(text->color, c);
        EXPECT_EQ(icon->color, c);
        EXPECT_EQ(on->enabled(), isOn);
        EXPECT_EQ(off->enabled(), !isOn);
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    engine::Toggle* toggle = nullptr;
    engine::Text* text = nullptr;
    engine::Image *icon = nullptr, *on = nullptr, *off = nullptr;
    engine::SceneObject* holder = nullptr;
    MyToggle* look = nullptr;
};

TEST_F(MyToggleTest, ShowsTheStateWhenEnabledAndFollowsTheToggle) {
    holder->SetActive(true);
    ExpectShows(true);
    toggle->SetIsOn(false);
    ExpectShows(false);
    toggle->Press();
    ExpectShows(true);

    // Hidden while the toggle changes, it catches up when shown again.
    holder->SetActive(false);
    toggle->SetIsOn(false);
    // The toggle is off already, but the hidden look has not heard of it and keeps the old
    // picture.
    EXPECT_EQ(on->enabled(), true);
    holder->SetActive(true);
    ExpectShows(false);
    holder->SetActive(false);
    // Hiding must drop the subscription; if it stayed, showing the look again would add a second
    // one.
    EXPECT_EQ(toggle->onValueChanged.Count(), 0u);
}

TEST_F(MyToggleTest, WiredByHandItReadsTheToggle) {
    look->_toggle = nullptr;
    holder->SetActive(true);
    // With no toggle to ask, the argument decides. Once one is set, its own state wins: false is
    // passed below, yet the look shows on.
    look->OnValueChanged(false);
    ExpectShows(false);
    look->_toggle = toggle;  // on
    look->OnValueChanged(false);
    ExpectShows(true);
}

TEST_F(MyToggleTest, AToggleDestroyedFirstIsNotTouched) {
    // The toggle gets an object outside the row, so it can be destroyed while the look lives on.
    engine::SceneObject* separate = scene->CreateObject("Separate");
    auto* other = separate->AddComponent<engine::Toggle>();
    look->_toggle = other;
    holder->SetActive(true);
    engine::SceneObject::DestroyImmediate(separate);
    holder->SetActive(false);  // must not reach the freed toggle
    SUCCEED();
}

}  // namespace
