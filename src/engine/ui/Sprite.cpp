#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/ImageLoader.h"
#include "engine/ui/RenderDevice.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kMaxRasters = 6;
// A raster serves requests within this fraction of its asked size.
constexpr float kReuseTolerance = 0.06f;
constexpr int kMaxRasterSide = 4096;
// Asked this many times, a size served by a near raster gets a raster of its own.
constexpr int kSettleRequests = 8;
constexpr std::size_t kMaxRequests = 8;

std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}

bool IsSvg(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// The document size of an SVG whose root tag gives plain whole-pixel width and height
// (every picture the game ships), read without rasterising it; nothing for anything else,
// which is then rasterised once to learn its size as the image loader sees it.
std::optional<Vec2> PlainSvgSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(2048, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t open = head.find("<svg");
    const std::size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    const std::string tag = head.substr(open, close - open);
    auto number = [&](const std::string& name) -> int {
        const std::string key = " " + name + "=\"";
        const std::size_t at = tag.find(key);
        if (at == std::string::npos) return 0;
        const std::size_t begin = at + key.size(), end = tag.find('"', begin);
        if (end == std::string::npos) return 0;
        std::string value = tag.substr(begin, end - begin);
        if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
        if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        return std::stoi(value);
    };
    const int w = number("width"), h = number("height");
    if (w <= 0 || h <= 0) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// A PNG's size from its header; nothing when the file does not start like a PNG.
std::optional<Vec2> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static constexpr unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (in.gcount() != sizeof head || !std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), head) ||
        std::string_view(reinterpret_cast<const char*>(head + 12), 4) != "IHDR")
        return std::nullopt;
    auto big = [&](int at) {
        return (static_cast<std::uint32_t>(head[at]) << 24) |
               (static_cast<std::uint32_t>(head[at + 1]) << 16) |
               (static_cast<std::uint32_t>(head[at + 2]) << 8) | head[at + 3];
    };
    const std::uint32_t w = big(16), h = big(20);
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

SpriteBorder ReadBorder(const fs::path& file) {
    fs::path side = file;
    side.replace_extension(".json");
    std::error_code ec;
    if (!fs::is_regular_file(side, ec)) return {};
    std::ifstream in(side);
    std::stringstream text;
    text << in.rdbuf();
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("border") || !j["border"].is_array() ||
        j["border"].size() != 4) {
        Log::Info("Sprite border file ignored (expects {\"border\": [l, t, r, b]}): " + side.string());
        return {};
    }
    SpriteBorder b;
    float* v[4] = {&b.left, &b.top, &b.right, &b.bottom};
    for (int i = 0; i < 4; ++i)
        if (j["border"][i].is_number()) *v[i] = std::max(0.0f, j["border"][i].get<float>());
    return b;
}

bool Near(int have, int want) {
    return std::abs(have - want) <= std::max(1.0f, kReuseTolerance * static_cast<float>(want));
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (auto file = Resources::Find(path, {".svg", ".png"})) {
        sprite = FromFile(*file);
    } else {
        Log::Info("Sprite not found: " + std::string(path));
    }
    // Not cached when it failed only for want of a loader: it may load once one is set.
    if (sprite || UiSystem::Images()) cache.emplace(std::string(path), sprite);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromFile(const fs::path& file, std::string name) {
    std::shared_ptr<Sprite> s(new Sprite());
    s->file_ = file;
    s->name_ = name.empty() ? file.stem().string() : std::move(name);
    s->scalable_ = IsSvg(file);
    if (!s->Init()) return nullptr;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromBitmap(Bitmap bitmap, std::string name) {
    if (bitmap.Empty() || bitmap.rgba.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height * 4) {
        Log::Info("Sprite from an empty bitmap: " + name);
        return nullptr;
    }
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = std::move(name);
    s->size_ = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    s->pixels_ = std::move(bitmap);
    return s;
}

bool Sprite::Settled(int pixelWidth, int pixelHeight) {
    for (Request& r : requests_)
        if (r.width == pixelWidth && r.height == pixelHeight) {
            r.lastUse = useCounter_;
            return ++r.count >= kSettleRequests;
        }
    if (requests_.size() >= kMaxRequests)
        requests_.erase(
            std::min_element(requests_.begin(), requests_.end(),
                             [](const Request& a, const Request& b) { return a.lastUse < b.lastUse; }));
    requests_.push_back({pixelWidth, pixelHeight, 1, useCounter_});
    return kSettleRequests <= 1;
}

void Sprite::ClearCache() {
    Cache().clear();
}

bool Sprite::Init() {
    ImageLoader* loader = UiSystem::Images();
    if (!loader) {
        Log::Info("Sprite not loaded (no image loader): " + file_.string());
        return false;
    }
    // Pictures are decoded when first drawn (an SVG at the size it is drawn); start-up only
    // reads their size.
    if (!file_.empty()) {
        if (const auto size = scalable_ ? PlainSvgSize(file_) : PngSize(file_)) {
            size_ = *size;
            border_ = ReadBorder(file_);
            return true;
        }
    }
    auto bitmap = loader->Load(file_);
    if (!bitmap || bitmap->Empty()) return false;  // the loader logged it
    size_ = {static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)};
    border_ = ReadBorder(file_);
    if (!scalable_) pixels_ = std::move(bitmap);
    return true;
}

Sprite::~Sprite() {
    ForgetTextures();
}

void Sprite::ForgetTextures() {
    RenderDevice* device = UiSystem::Device();
    if (device && deviceGeneration_ == UiSystem::DeviceGeneration())
        for (const Raster& r : rasters_) device->DestroyTexture(r.texture.id);
    rasters_.clear();
}

const Sprite::Texture* Sprite::TextureFor(int pixelWidth, int pixelHeight) {
    RenderDevice* device = UiSystem::Device();
    if (!device || broken_) return nullptr;
    if (deviceGeneration_ != UiSystem::DeviceGeneration()) {
        rasters_.clear();  // made on a device that is gone
        deviceGeneration_ = UiSystem::DeviceGeneration();
    }
    ++useCounter_;
    if (!scalable_) {
        if (rasters_.empty()) {
            if (!pixels_) {
                auto bitmap = UiSystem::Images() ? UiSystem::Images()->Load(file_) : std::nullopt;
                if (!bitmap) {
                    broken_ = true;
                    return nullptr;
                }
                pixels_ = std::move(bitmap);
            }
            const TextureId id =
                device->CreateTexture(pixels_->width, pixels_->height, pixels_->rgba.data(), true);
            if (!id) return nullptr;
            rasters_.push_back({{id, pixels_->width, pixels_->height}, 0, 0, useCounter_});
            if (!file_.empty()) pixels_.reset();  // the file can be read again if needed
        }
        rasters_.front().lastUse = useCounter_;
        return &rasters_.front().texture;
    }

    pixelWidth = std::clamp(pixelWidth, 1, kMaxRasterSide);
    pixelHeight = std::clamp(pixelHeight, 1, kMaxRasterSide);
    Raster* near = nullptr;
    for (Raster& r : rasters_) {
        if (r.askedWidth == pixelWidth && r.askedHeight == pixelHeight) {
            r.lastUse = useCounter_;
            return &r.texture;
        }
        if (!near && Near(r.askedWidth, pixelWidth) && Near(r.askedHeight, pixelHeight)) near = &r;
    }
    // A near raster serves a size in passing (an animated scale); a size asked for again
    // and again (the picture at rest) gets its own, drawn one to one instead of stretched
    // by a few percent, which is sharper and, in software, far cheaper.
    if (near && !Settled(pixelWidth, pixelHeight)) {
        near->lastUse = useCounter_;
        return &near->texture;
    }
    // Rasterise so that neither axis is magnified: the picture keeps its aspect, the quad
    // stretches it to the rect.
    const float sx = static_cast<float>(pixelWidth) / std::max(1.0f, size_.x);
    const float sy = static_cast<float>(pixelHeight) / std::max(1.0f, size_.y);
    const float s = std::max(sx, sy);
    // Less a hair before rounding up: 112 * (104 / 112.0f) is 104.00001, not a reason for 105.
    const int w = std::clamp(static_cast<int>(std::ceil(size_.x * s - 1e-3f)), 1, kMaxRasterSide);
    const int h = std::clamp(static_cast<int>(std::ceil(size_.y * s - 1e-3f)), 1, kMaxRasterSide);
    auto bitmap = UiSystem::Images() ? UiSystem::Images()->Load(file_, w, h) : std::nullopt;
    if (!bitmap || bitmap->Empty()) {
        broken_ = true;
        return nullptr;
    }
    const TextureId id = device->CreateTexture(bitmap->width, bitmap->height, bitmap->rgba.data(), true);
    if (!id) return nullptr;
    if (rasters_.size() >= kMaxRasters) {
        auto oldest =
            std::min_element(rasters_.begin(), rasters_.end(),
                             [](const Raster& a, const Raster& b) { return a.lastUse < b.lastUse; });
        device->DestroyTexture(oldest->texture.id);
        rasters_.erase(oldest);
    }
    rasters_.push_back({{id, bitmap->width, bitmap->height}, pixelWidth, pixelHeight, useCounter_});
    return &rasters_.back().texture;
}

}  // namespace engine
