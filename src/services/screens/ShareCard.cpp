/*
 * Turns a request from the share sheet into a card on screen and carries out the actions offered
 * on it. The handler keeps the text and image path of the latest request, and copying, saving and
 * opening the folder work from those stored values. A successful save also records its path, which
 * changes the folder opened afterwards. The subscription lasts from OnEnable to OnDisable.
 */
#include "services/screens/ShareCard.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "localisation/MultiLanguageText.h"
#include "sdk/PicturesFolder.h"
#include "sdk/ShareSheet.h"

namespace UITemplate {

void ShareCard::OnEnable() {
    sdk::ShareSheet::OnShareRequested.Add<&ShareCard::ShareSheetOnShareRequested>(this);
}

void ShareCard::OnDisable() {
    sdk::ShareSheet::OnShareRequested.Remove<&ShareCard::ShareSheetOnShareRequested>(this);
    Close();
}

void ShareCard::ShareSheetOnShareRequested(const std::string& text, const std::filesystem::path& image) {
    _text = text;
    _image = image;
    // Forgets the copy made for the previous share; otherwise OpenFolder would lead to that older
    // picture's folder instead of the new screenshot's.
    _saved.clear();
    ++_shows;
    if (_picture) {
        // A new sprite each time: the file is written again by every share.
        _picture->sprite = engine::Sprite::FromFile(image, "screenshot");
        FitPicture();
    }
    if (_shareText) _shareText->SetText(text);
    if (_status) _status->SetText("");
    if (_card) {
        _card->SetActive(true);
        _card->SetAsLastSibling();
    }
}

void ShareCard::FitPicture() {
    const engine::Vec2 size = _picture->sprite ? _picture->sprite->size() : engine::Vec2{};
    // A missing or empty sprite keeps the last size, and the divisions below never see a zero.
    if (size.x <= 0 || size.y <= 0) return;
    // The tighter side decides, and small pictures are enlarged too: 1000 x 2000 in the default
    // 560 x 400 room gives min(0.56, 0.2) = 0.2, so 200 x 400 and a frame of 211 x 416.
    const float scale = std::min(_pictureRoom.x / size.x, _pictureRoom.y / size.y);
    const engine::Vec2 shown{size.x * scale, size.y * scale};
    _picture->Rect().SetSizeDelta(shown);
    if (engine::SceneObject* frame = _picture->Object().Parent())
        frame->Rect().SetSizeDelta({shown.x + _frameMargin.x, shown.y + _frameMargin.y});
}

void ShareCard::ShowStatus(const char* id) {
    if (_status) _status->SetTranslateId(id);
}

void ShareCard::CopyText() {
    if (engine::Clipboard::SetText(_text)) ShowStatus("Text Copied");
}

void ShareCard::SavePicture() {
    const std::filesystem::path folder = sdk::PicturesFolder::Find();
    if (folder.empty()) {
        engine::Log::Info("Save picture: no pictures folder (no home)");
        return;
    }
    if (engine::Application::HeadlessLinks()) {
        engine::Log::Info("Save picture: " + _image.string() + " -> " + folder.string());
        return;
    }
    std::string error;
    if (auto copy = sdk::PicturesFolder::SaveCopy(_image, folder, PICTURE_STEM, error)) {
        _saved = *copy;
        engine::Log::Info("Picture saved: " + _saved.string());
        ShowStatus("Picture Saved");
    } else {
        engine::Log::Info("Picture not saved: " + error);
    }
}

void ShareCard::OpenFolder() {
    // The saved copy's folder once there is one, else the data folder with the screenshot.
    engine::Application::OpenFolder(_saved.empty() ? _image.parent_path() : _saved.parent_path());
}

void ShareCard::Close() {
    if (_card) _card->SetActive(false);
}

}  // namespace UITemplate
