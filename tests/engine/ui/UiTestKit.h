#pragma once
// Helpers of the UI widget tests: a plain rectangle graphic, a journal-writing pointer
// handler, and a fixture with an event system and pointer helpers.
#include <string>

#include "engine/EngineFixture.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace uitest {

// A flat rectangle that is hit where its rect is.
class Box : public engine::Cloneable<Box, engine::Graphic> {
public:
    void Populate(engine::DrawList&, float) override {}
};

// Notes each pointer event as "<tag>.<Event>"; takes drags unless told otherwise.
class Catcher : public engine::Cloneable<Catcher> {
public:
    Catcher(std::string tag, enginetest::Journal* journal) : tag_(std::move(tag)), journal_(journal) {}
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(engine::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(engine::PointerEventData& d) override {
        Note("BeginDrag");
        lastPress = d.pressPosition;
    }
    void OnDrag(engine::PointerEventData& d) override {
        Note("Drag");
        lastDelta = d.delta;
        lastPosition = d.position;
    }
    void OnEndDrag(engine::PointerEventData&) override { Note("EndDrag"); }
    void OnSelect() override { Note("Select"); }
    void OnDeselect() override { Note("Deselect"); }

    engine::Vec2 lastPress{}, lastDelta{}, lastPosition{};

private:
    void Note(const char* what) { journal_->Add(tag_ + "." + what); }
    std::string tag_;
    enginetest::Journal* journal_;
};

class UiTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events = Make("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // A raycast-target box of `size` centred at `centre` (canvas units).
    engine::SceneObject* MakeBox(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                                 engine::SceneObject* parent = nullptr) {
        auto* o = Make(name, parent);
        if (parent) {
            // Centre given in canvas units; the parent's rect may sit anywhere.
            engine::Vec2 local;
            parent->Rect().CanvasToLocal(centre, local);
            o->Rect().Place({0.5f, 0.5f}, size, local - parent->Rect().rect().Center());
        } else {
            o->Rect().Place({0, 0}, size, centre);
        }
        o->AddComponent<Box>();
        return o;
    }
    void Pointer(engine::PointerAction action, engine::Vec2 at, int id = 0) {
        engine::Input::PushPointer({action, at, id});
    }
    // Down and up at one point, a frame each.
    void Tap(engine::Vec2 at) {
        Pointer(engine::PointerAction::Down, at);
        Tick();
        Pointer(engine::PointerAction::Up, at);
        Tick();
    }
    void Press(engine::Key key) {
        engine::Input::PushKey(key, true);
        Tick();
        engine::Input::PushKey(key, false);
        Tick();
    }

    engine::EventSystem* events = nullptr;
};

}  // namespace uitest
