#pragma once
#include <filesystem>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace MultiLanguage {
class MultiLanguageText;
}

namespace UITemplate {

// The desktop's share sheet: a card over the screen that shows what a share hands over,
// the screenshot and the text, and offers what a desktop can do with them: copy the text
// (the system clipboard), save the picture (a copy in the pictures folder under a new
// name) and open the folder that holds it. While its screen is shown it answers every
// share request; headless, saving only logs where the copy would go.
class ShareCard : public engine::Cloneable<ShareCard> {
public:
    static constexpr const char* PICTURE_STEM = "Bars";

    engine::Ref<engine::SceneObject> _card;  // hidden until a share
    engine::Ref<engine::Image> _picture;
    // The most the picture may take, and the margin its frame (the picture's parent)
    // keeps around it: a phone's tall screenshot and a desktop window's wide one each
    // fill the room their own way instead of one shape letterboxed in the other.
    engine::Vec2 _pictureRoom{560, 400};
    engine::Vec2 _frameMargin{11, 16};
    engine::Ref<engine::Text> _shareText;
    engine::Ref<MultiLanguage::MultiLanguageText> _status;

    void CopyText();
    void SavePicture();
    void OpenFolder();
    void Close();

    // How many shares this card has shown.
    int Shows() const { return _shows; }
    const std::filesystem::path& SavedCopy() const { return _saved; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShareSheetOnShareRequested(const std::string& text, const std::filesystem::path& image);
    void ShowStatus(const char* id);
    // Sizes the picture (and its frame) to the screenshot's shape within _pictureRoom.
    void FitPicture();

    std::string _text;
    std::filesystem::path _image;
    std::filesystem::path _saved;
    int _shows = 0;
};

}  // namespace UITemplate
