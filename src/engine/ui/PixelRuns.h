#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// An RGBA picture kept as runs of equal pixels along each row, so that a software renderer
// can tell cheaply what a rectangle of a texture holds (nothing, one colour, only opaque
// pixels, rows or columns that repeat) and draw it as a fill, without blending, or as
// one-to-one copies instead of a stretch. A picture too busy to keep as runs (a photograph)
// only remembers whether it is wholly opaque.
class PixelRuns {
public:
    static constexpr std::size_t kMaxBands = 8;

    // One stripe of a region in one colour, across the axis along which the region varies.
    struct Band {
        int offset = 0, length = 0;  // from the region's left (rowsAlike) or top edge
        std::uint32_t rgba = 0;      // r in the lowest byte, a in the highest
    };
    struct Region {
        bool known = false;         // the runs are kept: what follows `opaque` holds
        bool opaque = false;        // every pixel has alpha 255
        bool transparent = false;   // every pixel has alpha 0
        bool rowsAlike = false;     // every row the same: stretching it vertically repeats rows
        bool columnsAlike = false;  // every row one colour: stretching it horizontally repeats columns
        // rowsAlike: the runs across a row; else columnsAlike: the rows' colours, top down,
        // equal neighbours merged. Empty when there would be more than kMaxBands.
        std::vector<Band> bands;
        // The smallest rectangle (from the region's top-left) holding every pixel that is
        // not transparent; empty when the region is transparent.
        int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
        bool Uniform() const { return rowsAlike && columnsAlike; }
    };

    // The whole picture (width * height RGBA pixels, rows top down).
    void Assign(int width, int height, const std::uint8_t* rgba);
    // A sub-rectangle of it; pixels outside the picture are ignored.
    void Update(int x, int y, int width, int height, const std::uint8_t* rgba);
    // A picture of transparent pixels only, as Assign of zeros gives.
    void AssignTransparent(int width, int height);
    // Contents not known (a texture made without pixels): every region is unknown.
    void Forget(int width, int height);

    // What the rectangle (x, y from the top-left) holds; unknown when it leaves the picture.
    Region Describe(int x, int y, int width, int height) const;
    bool Kept() const { return kept_; }
    std::size_t RunCount() const { return runCount_; }

private:
    struct Run {
        int x = 0;  // first pixel; the run lasts until the next run or the row's end
        std::uint32_t rgba = 0;
    };
    void EncodeRow(int row, const std::uint32_t* pixels);
    // Replaces the pixels [x0, x1) of a row.
    void SpliceRow(int row, int x0, int x1, const std::uint32_t* pixels);
    void DropIfBusy();
    // Folds the opacity of the pixels [x0, x1) x [y0, y1) of an update at (x, y) into opaque_.
    void UpdateOpacity(int x, int y, int width, int x0, int y0, int x1, int y1, const std::uint8_t* rgba);

    int width_ = 0, height_ = 0;
    bool contentsKnown_ = false;
    bool kept_ = false;
    bool opaque_ = false;  // of the whole picture, while the runs are not kept
    std::vector<std::vector<Run>> rows_;
    std::size_t runCount_ = 0;
};

}  // namespace engine
