#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Vec2.h"
#include "localisation/HrefInfo.h"
#include "localisation/IconName.h"
#include "localisation/MultiLanguageText.h"

namespace engine {
class Button;
class Image;
class SceneObject;
}  // namespace engine

namespace MultiLanguage {

// A translated text with three kinds of inline markup in what it shows:
//   "${Red}" ... "${Green}"   the current language's colour word, in the game's fixed colour
//   an icon name ("[coin]")    a picture from `inspectorIconList`, drawn by a child image
//                              laid over a placeholder glyph of the font's size
//   <a href=TARGET>text</a>    `text` in `hyperlinkColor`; a click on it raises
//                              onHrefClick(TARGET), one hit box per line it spans
//
//   auto* goal = obj->AddComponent<MultiLanguageTextPic>("Level Goal", "Body");
//   goal->inspectorIconList = {{"[gate]", Sprite::Load("Sprites/Board/board_gate")}};
//   goal->onHrefClick().Add(this, [](const std::string& target) { ... });
//
// The shown text stays the translation; the output text (markup replaced) is computed
// each time the mesh is built. The text mesh has four vertices per character of the
// output, tags included, so character k's quad is vertices 4k..4k+3: icons are placed
// from the bottom-left vertex of their placeholder's quad, in the frame after each build.
class MultiLanguageTextPic : public engine::Cloneable<MultiLanguageTextPic, MultiLanguageText> {
public:
    MultiLanguageTextPic();
    explicit MultiLanguageTextPic(std::string translateId, std::string_view presetName = {});
    // Authored fields only: a copy finds its own icon images under its own object.
    MultiLanguageTextPic(const MultiLanguageTextPic& other);

    // Authored.
    std::vector<IconName> inspectorIconList;
    float ImageScalingFactor = 1;
    std::string hyperlinkColor = "blue";
    engine::Vec2 imageOffset{};

    engine::Event<std::string>& onHrefClick() { return m_OnHrefClick; }

    // The links are found again at the next output computation.
    void ResetIconList() { ResetLinks(); }
    void SetVerticesDirty() override;
    void OnDeselect() override;

    // What the last mesh build drew from, and what it found there.
    const std::string& OutputText() const { return m_OutputText; }
    const std::vector<HrefInfo>& Links() const { return m_HrefInfos; }
    const std::vector<engine::Vec2>& IconPositions() const { return positions; }
    // The icon images in use, entry k showing the k-th icon of the text.
    std::vector<engine::Image*> IconImages() const;

    bool HandlesPointer() const override { return true; }
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnSelect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPopulateMesh(engine::TextMesh& mesh) override;
    std::string MeasuredText() const override;

private:
    struct PooledImage {
        engine::Image* image = nullptr;
        std::weak_ptr<void> alive;
        bool Exists() const { return image && !alive.expired(); }
    };
    struct CulledObject {
        engine::SceneObject* object = nullptr;
        std::weak_ptr<void> alive;
    };

    void LookUpColorWords();
    // The shown text with every placeholder and link replaced; updates the link records
    // (or makes them after a reset) and the placeholders' vertex indices.
    std::string GetOutputText();
    std::string FixedString(const std::string& shown) const;
    // `fixed` with each link's tags replaced by the link colour; `onLink` (when set) is
    // told each link's first and last mesh vertex and its target.
    using LinkFound = std::function<void(int start, int end, std::string_view target)>;
    std::string Linked(const std::string& fixed, const LinkFound& onLink) const;
    void UpdateQuadImage();
    void TakeOutOfUse(std::size_t from);
    void ResetLinks();
    void Tint(engine::Color c);
    bool ButtonUsable() const;

    std::vector<PooledImage> m_ImagesPool;
    std::vector<CulledObject> culled_ImagesPool;
    bool clearImages = false;
    std::mutex thisLock;
    std::vector<int> m_ImagesVertexIndex;
    std::vector<std::string> m_ImagesNames;  // the icon name of each placeholder
    std::string fixedString;
    bool updateQuad = false;
    std::string m_OutputText;
    engine::Button* button = nullptr;
    std::vector<engine::Vec2> positions;
    std::string previousText;
    bool isCreating_m_HrefInfos = true;
    std::string red, blue, purple, yellow, orange, green, brown;
    std::vector<HrefInfo> m_HrefInfos;
    engine::Event<std::string> m_OnHrefClick;
};

}  // namespace MultiLanguage
