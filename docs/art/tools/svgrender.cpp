// Throw-away sprite checker: rasterises an SVG exactly as the game does (SDL_image's
// built-in SVG loader) and writes a PNG, so artists see what the game will draw.
//   svgrender in.svg out.png [width height]
// Without a size the SVG's own width/height is used (IMG_LoadTyped_RW, "SVG").
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: svgrender in.svg out.png [width height]\n");
        return 2;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) {
        std::fprintf(stderr, "%s: cannot open: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    if (!IMG_isSVG(rw)) {
        std::fprintf(stderr, "%s: SDL_image does not see an SVG\n", argv[1]);
        return 1;
    }
    SDL_Surface* s = nullptr;
    if (argc == 5)
        s = IMG_LoadSizedSVG_RW(rw, std::atoi(argv[3]), std::atoi(argv[4]));
    else
        s = IMG_LoadTyped_RW(rw, 0, "SVG");
    SDL_RWclose(rw);
    if (!s) {
        std::fprintf(stderr, "%s: load failed: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    int rc = IMG_SavePNG(s, argv[2]);
    std::printf("%s %dx%d\n", argv[2], s->w, s->h);
    SDL_FreeSurface(s);
    return rc == 0 ? 0 : 1;
}
