#include "engine/ui/TextSizeGroup.h"

#include <gtest/gtest.h>

#include "RenderTestKit.h"

namespace {

class TextSizeGroupTest : public rendertest::RenderTest {
protected:
    // A one-line best-fit caption of a 200 x 60 button.
    engine::Text* Caption(const std::string& words) {
        engine::Text* t = MakeText(words, 200, 60, 40);
        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        t->SetBestFit(true, 12, 40);
        return t;
    }
    int OwnSize(const std::string& words) {
        engine::Text* t = Caption(words);
        const int size = t->Mesh().appliedSize;
        engine::SceneObject::DestroyImmediate(&t->Object());
        return size;
    }
};

TEST_F(TextSizeGroupTest, NeighboursTakeTheSmallestFit) {
    const std::string longWords = "A rather long caption";
    const int small = OwnSize(longWords);
    ASSERT_LT(small, 40);
    ASSERT_EQ(OwnSize("Share"), 40);

    engine::Text* share = Caption("Share");
    engine::Text* other = Caption(longWords);
    engine::Text* hidden = Caption("An even longer caption than that one");
    hidden->Object().SetActive(false);
    auto* group = Make("Group")->AddComponent<engine::TextSizeGroup>();
    for (engine::Text* t : {share, other, hidden}) group->Add(t);
    Frame();
    EXPECT_EQ(share->Mesh().appliedSize, small);
    EXPECT_EQ(other->Mesh().appliedSize, small);

    // New words (another language) fit again: each may grow back to its own largest size.
    other->SetText("More");
    Frame();
    EXPECT_EQ(share->Mesh().appliedSize, 40);
    EXPECT_EQ(other->Mesh().appliedSize, 40);
    EXPECT_EQ(share->resizeTextMinSize(), 12) << "each keeps its own smallest size";

    // A wider box counts too: the long words fit at a larger size.
    other->SetText(longWords);
    Frame();
    other->Rect().SetSizeDelta({400, 60});
    Frame();
    EXPECT_GT(share->Mesh().appliedSize, small);
    EXPECT_EQ(share->Mesh().appliedSize, other->Mesh().appliedSize);

    // A hidden caption shown later counts from then on: its neighbours shrink to it.
    hidden->Object().SetActive(true);
    Frame();
    EXPECT_EQ(share->Mesh().appliedSize, hidden->Mesh().appliedSize);
    EXPECT_EQ(other->Mesh().appliedSize, hidden->Mesh().appliedSize);
}

}  // namespace
