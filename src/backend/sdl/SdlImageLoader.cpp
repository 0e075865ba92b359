/*
 * Reads image files into tightly packed RGBA bitmaps and writes such bitmaps out as PNG. Load
 * picks a decoder by extension and wanted size, then brings whatever came back into one pixel
 * format. Failures to decode or write are logged and returned as an empty optional or false.
 */
#include "backend/sdl/SdlImageLoader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cstddef>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace backend {
namespace {
bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Goes through unsigned char because tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}
}  // namespace

SdlImageLoader::SdlImageLoader() {
    IMG_Init(IMG_INIT_PNG);
}

SdlImageLoader::~SdlImageLoader() {
    IMG_Quit();
}

std::optional<engine::Bitmap> SdlImageLoader::Load(const std::filesystem::path& file, int width, int height) {
    SDL_Surface* loaded = nullptr;
    // The size matters for SVG alone, and one positive side is enough. Other formats load at their
    // stored size, as does an SVG with no size given.
    if (IsSvg(file) && (width > 0 || height > 0)) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb")) {
            loaded = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
        }
    } else {
        loaded = IMG_Load(file.string().c_str());
    }
    if (!loaded) {
        engine::Log::Info("Image could not be loaded: " + file.string() + " (" + IMG_GetError() + ")");
        return std::nullopt;
    }
    // Sources may be paletted or lack alpha; after this each pixel is four bytes in R, G, B, A
    // order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s || s->w <= 0 || s->h <= 0) {
        if (s) SDL_FreeSurface(s);
        engine::Log::Info("Image could not be loaded: " + file.string() + " (empty)");
        return std::nullopt;
    }
    engine::Bitmap b;
    b.width = s->w;
    b.height = s->h;
    b.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Copied row by row because pitch can exceed width * 4. The bitmap has no such gaps: at width
    // 3, row 2 starts at byte 24.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(b.rgba.data() + static_cast<std::size_t>(y) * s->w * 4,
                    static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return b;
}

bool SdlImageLoader::SavePng(const engine::Bitmap& bitmap, const std::filesystem::path& file) {
    if (bitmap.Empty()) return false;
    std::error_code ec;
    // The error is not looked at here; if the directory is missing, the write below fails and is
    // logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The surface borrows the bitmap's memory without copying, so freeing it leaves the pixels
    // alone. The const_cast is needed by SDL's signature; saving just reads them.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.rgba.data()), bitmap.width,
                                           bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok)
        engine::Log::Info("Screenshot could not be written: " + file.string() + " (" + IMG_GetError() + ")");
    return ok;
}

}  // namespace backend
