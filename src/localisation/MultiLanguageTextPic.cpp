/*
 * Draws a rich text with inline icons, coloured words and clickable links. FixedString swaps
 * placeholders and icon tokens for markup, Linked turns link tags into coloured text, and
 * GetOutputText records where links and icons stand. OnPopulateMesh uses those records to find
 * icon positions and link boxes; LateUpdate then creates, places or destroys the child images. The
 * two steps communicate through positions, m_HrefInfos and the updateQuad flag. A changed text
 * must pass through ResetLinks, which LateUpdate calls when it sees the difference.
 */
#include "localisation/MultiLanguageTextPic.h"

#include <algorithm>
#include <functional>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextMarkup.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/TextPattern.h"

namespace MultiLanguage {
namespace {

// Matches the tag that FixedString writes for an icon: in "<quad name=[coin] size=40 width=1 />"
// group 1 is "[coin]".
const TextPattern& IconPattern() {
    static const TextPattern pattern(R"(<quad name=(.+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)");
    return pattern;
}

// In "<a href=shop>Shop</a>" group 1 is the target "shop" and group 2 the visible "Shop". The lazy
// group 2 ends at the first closing tag, so two links in one text stay separate.
const TextPattern& HrefPattern() {
    static const TextPattern pattern(R"(<a href=([^>\n\s]+)>(.*?)(</a>))");
    return pattern;
}

// Characters as the text mesh counts them (one per code point, one per bad byte).
int CharCount(std::string_view utf8) {
    return static_cast<int>(engine::TextMarkup::DecodeUtf8(utf8).size());
}

void ReplaceAll(std::string& s, std::string_view what, std::string_view with) {
    // An empty pattern is found at any position, so the loop would not end.
    if (what.empty()) return;
    // The search resumes behind the inserted text. An icon's tag contains its own token ("[coin]"
    // inside "<quad name=[coin] ...>"), which would otherwise be found and replaced again without
    // end.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

}  // namespace

MultiLanguageTextPic::MultiLanguageTextPic() {
    WantsLateUpdate();
}

MultiLanguageTextPic::MultiLanguageTextPic(std::string translateId, std::string_view presetName)
    : engine::Cloneable<MultiLanguageTextPic, MultiLanguageText>(std::move(translateId), presetName) {
    WantsLateUpdate();
}

// Only settings are copied. The image pool, the link records and the click listeners start empty,
// so a copy does not take hold of the original's images.
MultiLanguageTextPic::MultiLanguageTextPic(const MultiLanguageTextPic& other)
    : engine::Cloneable<MultiLanguageTextPic, MultiLanguageText>(other),
      inspectorIconList(other.inspectorIconList),
      ImageScalingFactor(other.ImageScalingFactor),
      hyperlinkColor(other.hyperlinkColor),
      imageOffset(other.imageOffset) {
    WantsLateUpdate();
}

std::vector<engine::Image*> MultiLanguageTextPic::IconImages() const {
    std::vector<engine::Image*> out;
    for (const PooledImage& p : m_ImagesPool)
        if (p.Exists()) out.push_back(p.image);
    return out;
}

void MultiLanguageTextPic::LookUpColorWords() {
    const struct {
        const char* id;
        std::string* word;
    } words[] = {{"Red", &red},       {"Blue", &blue},   {"Purple", &purple}, {"Yellow", &yellow},
                 {"Orange", &orange}, {"Brown", &brown}, {"Green", &green}};
    // A missing id leaves its word empty, since GetTranslateString clears the string first; the
    // placeholder then shows nothing.
    for (const auto& w : words) MultiLanguageManager::GetTranslateString(w.id, *w.word);
}

// With the red word "red", font size 40 and an icon "[coin]", "${Red} [coin]" becomes
// "<color=#F65937>red</color> <quad name=[coin] size=40 width=1 />".
std::string MultiLanguageTextPic::FixedString(const std::string& shown) const {
    std::string s = shown;
    const struct {
        const char* placeholder;
        const char* color;
        const std::string& word;
    } colors[] = {{"${Red}", "#F65937", red},       {"${Blue}", "#51A2FF", blue},
                  {"${Purple}", "#623FC9", purple}, {"${Yellow}", "#FFD627", yellow},
                  {"${Orange}", "#D94C08", orange}, {"${Brown}", "#58220C", brown},
                  {"${Green}", "#20D98E", green}};
    for (const auto& c : colors)
        ReplaceAll(s, c.placeholder, std::string("<color=") + c.color + ">" + c.word + "</color>");
    const std::string size = std::to_string(fontSize());
    for (const IconName& icon : inspectorIconList)
        if (!icon.name.empty())
            ReplaceAll(s, icon.name, "<quad name=" + icon.name + " size=" + size + " width=1 />");
    return s;
}

std::string MultiLanguageTextPic::Linked(const std::string& fixed, const LinkFound& onLink) const {
    std::string out;
    out.reserve(fixed.size() + 32);
    int outChars = 0;  // out's length in characters
    std::size_t last = 0;
    // Characters are counted only when someone wants the link ranges; MeasuredText passes no
    // callback and skips the decoding.
    const auto append = [&](std::string_view piece) {
        out += piece;
        if (onLink) outChars += CharCount(piece);
    };
    HrefPattern().ForEach(fixed, [&](const TextPattern::Match& m) {
        append(std::string_view(fixed).substr(last, m.begin - last));
        append("<color=" + hyperlinkColor + ">");
        const std::string_view linkText = m.Group(fixed, 2);
        // Each character has four vertices, and tag characters count too. For "Go <a
        // href=shop>Shop</a>" with hyperlinkColor "blue", "Go " and "<color=blue>" make 3 + 12 =
        // 15 characters, so the range runs from 60 to 4 * 19 - 1 = 75.
        if (onLink) onLink(4 * outChars, 4 * (outChars + CharCount(linkText)) - 1, m.Group(fixed, 1));
        append(linkText);
        append("</color>");
        last = m.end;
    });
    out += std::string_view(fixed).substr(last);
    return out;
}

std::string MultiLanguageTextPic::GetOutputText() {
    fixedString = FixedString(text());
    std::size_t record = 0;
    m_OutputText = Linked(fixedString, [&](int start, int end, std::string_view target) {
        // The first pass after ResetLinks creates the records. Later passes refresh only the
        // vertex ranges, so the boxes from the last mesh stay available for clicks.
        if (isCreating_m_HrefInfos) {
            m_HrefInfos.push_back({start, end, std::string(target), {}});
        } else if (record < m_HrefInfos.size()) {
            m_HrefInfos[record].startIndex = start;
            m_HrefInfos[record].endIndex = end;
            ++record;
        }
    });
    isCreating_m_HrefInfos = false;

    m_ImagesVertexIndex.clear();
    m_ImagesNames.clear();
    std::size_t scanned = 0;
    int chars = 0;
    IconPattern().ForEach(m_OutputText, [&](const TextPattern::Match& m) {
        chars += CharCount(std::string_view(m_OutputText).substr(scanned, m.begin - scanned));
        // Counting goes on from the start of this tag and not from its end, because the tag's own
        // characters also take up vertices before the next icon.
        scanned = m.begin;
        // This is the last of the four vertices of the tag's first character: with four characters
        // before it, its quad is 16 to 19 and the index is 19.
        m_ImagesVertexIndex.push_back(4 * chars + 3);
        m_ImagesNames.emplace_back(m.Group(m_OutputText, 1));
    });
    return m_OutputText;
}

// The link and icon records are not touched: only the characters matter here.
std::string MultiLanguageTextPic::MeasuredText() const {
    return Linked(FixedString(text()), {});
}

void MultiLanguageTextPic::OnPopulateMesh(engine::TextMesh& mesh) {
    BuildMesh(GetOutputText(), mesh);
    const int count = static_cast<int>(mesh.vertices.size());

    positions.clear();
    const auto half = static_cast<float>(fontSize() / 2);
    for (int v : m_ImagesVertexIndex) {
        // An icon beyond the end of the mesh gets no position. The indices ascend, so the ones
        // skipped are the last, and positions[k] still belongs to the k-th icon.
        if (v >= count) continue;
        const engine::Vertex corner = mesh.vertices[static_cast<std::size_t>(v)];
        positions.push_back(corner.position + engine::Vec2{half, half} + imageOffset);
        // The placeholder glyph collapses to a point: the image draws there instead.
        const engine::Vec2 topLeft = mesh.vertices[static_cast<std::size_t>(v - 3)].position;
        // Vertices v-2 to v move onto vertex v-3, which leaves a quad without area.
        for (int k = v - 2; k <= v; ++k) {
            mesh.vertices[static_cast<std::size_t>(k)] = corner;
            mesh.vertices[static_cast<std::size_t>(k)].position = topLeft;
        }
    }

    // Which line each character is on, so that a wrapped link starts a box on each line
    // even where the next line begins to the right of the link's start (centred text).
    std::vector<int> lineOf(mesh.glyphs.size(), -1);
    for (std::size_t l = 0; l < mesh.lines.size(); ++l)
        for (int c = 0; c < mesh.lines[l].charCount; ++c) {
            const auto k = static_cast<std::size_t>(mesh.lines[l].firstChar + c);
            if (k < lineOf.size()) lineOf[k] = static_cast<int>(l);
        }
    for (HrefInfo& link : m_HrefInfos) {
        link.boxes.clear();
        // A link that starts beyond the mesh ends up without boxes and cannot be clicked.
        if (link.startIndex < 0 || link.startIndex >= count) continue;
        engine::Vec2 lo = mesh.vertices[static_cast<std::size_t>(link.startIndex)].position, hi = lo;
        int line = lineOf[static_cast<std::size_t>(link.startIndex / 4)];
        const auto addBox = [&] { link.boxes.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}); };
        // Dividing a vertex index by four gives its character. The box grows around the vertices
        // until the line changes or x falls left of its edge; then it is closed and a new one
        // starts at that vertex. A link wrapped over two lines thus gets two boxes.
        for (int i = link.startIndex; i < link.endIndex && i < count; ++i) {
            const engine::Vec2 p = mesh.vertices[static_cast<std::size_t>(i)].position;
            const int here = lineOf[static_cast<std::size_t>(i / 4)];
            if (here < 0) continue;  // cut off: draws nowhere
            if (p.x < lo.x || here != line) {
                addBox();
                lo = hi = p;
                line = here;
            } else {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        }
        addBox();
    }
    // Positions have just been computed anew, so the images have to be placed again in LateUpdate.
    updateQuad = true;
}

void MultiLanguageTextPic::SetVerticesDirty() {
    MultiLanguageText::SetVerticesDirty();
    updateQuad = true;
}

void MultiLanguageTextPic::UpdateQuadImage() {
    // Refreshes the icon names and indices for the current text, which may have changed since the
    // last mesh; positions still come from that mesh.
    GetOutputText();
    const std::size_t matches = m_ImagesVertexIndex.size();
    if (matches == 0) {
        TakeOutOfUse(0);
    } else {
        for (std::size_t k = 0; k < matches; ++k) {
            // Images destroyed elsewhere leave the pool before it is counted. Each round adds at
            // most one new image, which is enough: with an empty pool, no images to take over and
            // three icons, rounds 0, 1 and 2 bring it to 1, 2 and 3, so entry k exists when it is
            // needed.
            std::erase_if(m_ImagesPool, [](const PooledImage& p) { return !p.Exists(); });
            if (m_ImagesPool.empty()) {
                std::vector<engine::Image*> found;
                // An empty pool first takes over the images this lookup finds, whoever made them.
                // Those beyond the number of icons are then taken out of use and destroyed, so
                // keep unrelated images out of an object whose text has icons.
                Object().GetComponentsInChildren(found, true);
                for (engine::Image* image : found)
                    m_ImagesPool.push_back({image, image->Object().AliveToken()});
            }
            if (m_ImagesPool.size() < matches) {
                engine::SceneObject* o = engine::SceneObject::Create("Icon", &Object());
                // Anchored at this element's pivot, so an anchored position is a point in
                // the mesh's space.
                o->Rect().SetAnchors(Rect().pivot(), Rect().pivot());
                o->Rect().SetAnchoredPosition({0, 0});
                auto* image = o->AddComponent<engine::Image>();
                image->raycastTarget = false;  // clicks go to the text's links
                m_ImagesPool.push_back({image, o->AliveToken()});
            }
            if (k >= m_ImagesPool.size()) break;
            engine::Image* image = m_ImagesPool[k].image;
            // The entry's offset and size hold on every pass, not only when the picture is
            // first given, so an icon does not move when its text is laid out again.
            engine::Vec2 offset{};
            // A quad tag written directly into the text may name no entry; its image is still
            // enabled and placed, but gets no sprite or size here.
            const auto entry = std::find_if(inspectorIconList.begin(), inspectorIconList.end(),
                                            [&](const IconName& i) { return i.name == m_ImagesNames[k]; });
            if (entry != inspectorIconList.end()) {
                if (image->sprite != entry->sprite) image->sprite = entry->sprite;
                image->preserveAspect = true;
                // With font size 40, a factor of 1 and an entry scale of {1.5, 1}, the image
                // becomes 60 by 40.
                const auto size = static_cast<float>(fontSize()) * ImageScalingFactor;
                image->Rect().SetSizeDelta({entry->scale.x * size, entry->scale.y * size});
                offset = entry->offset;
            }
            image->SetEnabled(true);
            if (k < positions.size()) {
                positions[k] = positions[k] + offset;
                image->Rect().SetAnchoredPosition(positions[k]);
            }
        }
    }
    TakeOutOfUse(matches);
    if (!culled_ImagesPool.empty()) clearImages = true;
}

void MultiLanguageTextPic::TakeOutOfUse(std::size_t from) {
    if (from >= m_ImagesPool.size()) return;
    // Each image from `from` on is visited once, whether or not the one before it left.
    const std::vector<PooledImage> visit(m_ImagesPool.begin() + static_cast<std::ptrdiff_t>(from),
                                         m_ImagesPool.end());
    for (const PooledImage& p : visit) {
        if (!p.Exists()) continue;
        engine::SceneObject* o = &p.image->Object();
        // An object already waiting for destruction is not queued a second time.
        const bool culled = std::any_of(culled_ImagesPool.begin(), culled_ImagesPool.end(),
                                        [&](const CulledObject& c) { return c.object == o; });
        if (culled) continue;
        // The object is only queued here; LateUpdate destroys it. Leaving the pool keeps it from
        // being reused or tinted in the meantime.
        culled_ImagesPool.push_back({o, o->AliveToken()});
        std::erase_if(m_ImagesPool, [&](const PooledImage& q) { return q.image == p.image; });
    }
}

// Clearing and the flag belong together: without the flag, GetOutputText would find no records to
// refresh and the links would be lost.
void MultiLanguageTextPic::ResetLinks() {
    previousText = text();
    m_HrefInfos.clear();
    isCreating_m_HrefInfos = true;
}

void MultiLanguageTextPic::LateUpdate() {
    // Comparing the text itself catches changes by whatever route they came.
    if (previousText != text()) {
        ResetLinks();
        updateQuad = true;
    }
    const std::lock_guard<std::mutex> hold(thisLock);
    if (updateQuad) {
        UpdateQuadImage();
        updateQuad = false;
    }
    if (clearImages) {
        for (const CulledObject& c : culled_ImagesPool)
            if (!c.alive.expired()) engine::SceneObject::Destroy(c.object);
        culled_ImagesPool.clear();
        clearImages = false;
    }
}

void MultiLanguageTextPic::Awake() {
    MultiLanguageText::Awake();
    LookUpColorWords();
    // Registered until OnDestroy and not just while enabled, so the colour words also follow
    // language changes that happen while the text is disabled.
    MultiLanguageManager::OnLanguageChange.Add<&MultiLanguageTextPic::LookUpColorWords>(this);
}

void MultiLanguageTextPic::Start() {
    button = Object().GetComponent<engine::Button>();
    ResetLinks();
}

void MultiLanguageTextPic::OnEnable() {
    MultiLanguageText::OnEnable();
    for (const PooledImage& p : m_ImagesPool)
        if (p.Exists()) p.image->SetEnabled(true);
    updateQuad = true;
}

// The images sit on child objects of their own, so they have to be switched off along with the
// text.
void MultiLanguageTextPic::OnDisable() {
    MultiLanguageText::OnDisable();
    for (const PooledImage& p : m_ImagesPool)
        if (p.Exists()) p.image->SetEnabled(false);
}

void MultiLanguageTextPic::OnDestroy() {
    MultiLanguageManager::OnLanguageChange.Remove<&MultiLanguageTextPic::LookUpColorWords>(this);
}

void MultiLanguageTextPic::OnPointerClick(engine::PointerEventData& data) {
    engine::Vec2 local;
    // The link boxes are in local space, so the click is converted first. The first box that
    // contains it wins, and one click raises one event.
    if (!Rect().CanvasToLocal(data.position, local)) return;
    for (const HrefInfo& link : m_HrefInfos)
        for (const engine::Rect& box : link.boxes)
            if (box.Contains(local)) {
                m_OnHrefClick.Raise(link.name);
                return;
            }
}

// The button is looked up in Start and is null on an object without one.
bool MultiLanguageTextPic::ButtonUsable() const {
    return button && button->IsActiveAndEnabled();
}

void MultiLanguageTextPic::Tint(engine::Color c) {
    for (const PooledImage& p : m_ImagesPool)
        if (p.Exists()) p.image->color = c;
}

void MultiLanguageTextPic::OnPointerEnter(engine::PointerEventData&) {
    if (!m_ImagesPool.empty() && ButtonUsable()) Tint(button->colors.highlighted);
}

void MultiLanguageTextPic::OnSelect() {
    if (!m_ImagesPool.empty() && ButtonUsable()) Tint(button->colors.highlighted);
}

void MultiLanguageTextPic::OnPointerExit(engine::PointerEventData&) {
    // Without a usable button the images take the text's own colour here, whereas OnDeselect then
    // leaves them as they are.
    if (!m_ImagesPool.empty()) Tint(ButtonUsable() ? button->colors.normal : color);
}

void MultiLanguageTextPic::OnDeselect() {
    if (!m_ImagesPool.empty() && ButtonUsable()) Tint(button->colors.normal);
}

}  // namespace MultiLanguage
