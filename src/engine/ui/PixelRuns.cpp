/*
 * Keeps a picture as runs of equal colour, row by row, and answers from them what a region looks
 * like. Assign, AssignTransparent and Update take pixels in; Describe reads. While runs are kept,
 * each row has its first at x 0, then rising x and no two equal neighbours, and the binary
 * searches rely on that order. A picture with too many runs loses them and keeps only opaque_;
 * from there Update tracks just the opacity, and a new Assign or AssignTransparent starts over.
 */
#include "engine/ui/PixelRuns.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

std::uint32_t Alpha(std::uint32_t rgba) {
    return rgba >> 24;
}

// Byte 0 lands in the low bits and byte 3, the alpha, in the top ones, whatever the byte order of
// the machine.
std::uint32_t Load(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

void LoadRow(const std::uint8_t* rgba, int count, std::uint32_t* out) {
    for (int i = 0; i < count; ++i) out[i] = Load(rgba + static_cast<std::size_t>(i) * 4);
}

}  // namespace

// Keeps the size but marks the pixels as unknown, so Describe gives its default answer until a
// whole picture comes in.
void PixelRuns::Forget(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    contentsKnown_ = false;
    kept_ = false;
    opaque_ = false;
    rows_.clear();
    runCount_ = 0;
}

void PixelRuns::Assign(int width, int height, const std::uint8_t* rgba) {
    Forget(width, height);
    if (!rgba || width_ == 0 || height_ == 0) return;
    contentsKnown_ = true;
    kept_ = true;
    rows_.assign(static_cast<std::size_t>(height_), {});
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width_));
    for (int y = 0; y < height_ && kept_; ++y) {
        LoadRow(rgba + static_cast<std::size_t>(y) * width_ * 4, width_, row.data());
        EncodeRow(y, row.data());
        DropIfBusy();
    }
    // DropIfBusy judged only the rows encoded so far, so the opacity is taken afresh from the
    // pixels, stopping at the first that is not fully opaque.
    if (!kept_) {
        opaque_ = true;
        const std::size_t n = static_cast<std::size_t>(width_) * height_;
        for (std::size_t i = 0; i < n && opaque_; ++i) opaque_ = rgba[i * 4 + 3] == 255;
    }
}

void PixelRuns::AssignTransparent(int width, int height) {
    Forget(width, height);
    if (width_ == 0 || height_ == 0) return;
    contentsKnown_ = true;
    kept_ = true;
    rows_.assign(static_cast<std::size_t>(height_), std::vector<Run>{Run{0, 0}});
    runCount_ = static_cast<std::size_t>(height_);
}

void PixelRuns::Update(int x, int y, int width, int height, const std::uint8_t* rgba) {
    if (!rgba || width <= 0 || height <= 0) return;
    // Clipped to the picture, while rgba keeps its own row stride: with x -2 and width 5, columns
    // 0 to 2 are written and the first two source pixels of each row are skipped.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + width), y1 = std::min(height_, y + height);
    if (x1 <= x0 || y1 <= y0) return;
    if (!contentsKnown_) {
        // Only a whole new picture makes the contents known again.
        if (x0 == 0 && y0 == 0 && x1 == width_ && y1 == height_ && width == width_)
            Assign(width_, height_, rgba + (static_cast<std::size_t>(y0 - y) * width + (x0 - x)) * 4);
        return;
    }
    if (!kept_) {
        UpdateOpacity(x, y, width, x0, y0, x1, y1, rgba);
        return;
    }
    std::vector<std::uint32_t> span(static_cast<std::size_t>(x1 - x0));
    for (int r = y0; r < y1 && kept_; ++r) {
        LoadRow(rgba + (static_cast<std::size_t>(r - y) * width + (x0 - x)) * 4, x1 - x0, span.data());
        SpliceRow(r, x0, x1, span.data());
        DropIfBusy();
    }
    // Dropped on the way: the rows not encoded yet count for the opacity too.
    if (!kept_) UpdateOpacity(x, y, width, x0, y0, x1, y1, rgba);
}

// Can only turn opaque_ off: without runs nothing tells whether the rest of the picture is opaque,
// so painting over a translucent pixel does not restore it.
void PixelRuns::UpdateOpacity(int x, int y, int width, int x0, int y0, int x1, int y1,
                              const std::uint8_t* rgba) {
    for (int r = y0; r < y1 && opaque_; ++r)
        for (int c = x0; c < x1 && opaque_; ++c)
            opaque_ = rgba[(static_cast<std::size_t>(r - y) * width + (c - x)) * 4 + 3] == 255;
}

// A row with A from 0 and B from 5, given A over columns 3 to 5, becomes A from 0 and B from 6:
// the span extends the first run, and what is left of B restarts at x1.
void PixelRuns::SpliceRow(int row, int x0, int x1, const std::uint32_t* pixels) {
    // The runs before the span, the span's own, then what was at x1 onwards: a new glyph
    // in an atlas page costs its own width, not the page's.
    std::vector<Run>& runs = rows_[static_cast<std::size_t>(row)];
    std::vector<Run> out;
    out.reserve(runs.size() + static_cast<std::size_t>(x1 - x0) + 1);
    std::size_t i = 0;
    for (; i < runs.size() && runs[i].x < x0; ++i) out.push_back(runs[i]);
    for (int x = x0; x < x1; ++x) {
        const std::uint32_t c = pixels[x - x0];
        // Comparing with the last run kept merges the span into an equal neighbour on its left;
        // the check at x1 does the same on its right.
        if (out.empty() || out.back().rgba != c) out.push_back({x, c});
    }
    if (x1 < width_) {
        auto at =
            std::upper_bound(runs.begin(), runs.end(), x1, [](int v, const Run& run) { return v < run.x; });
        const std::size_t k = static_cast<std::size_t>(at - runs.begin()) - 1;  // the run holding x1
        if (out.back().rgba != runs[k].rgba) out.push_back({x1, runs[k].rgba});
        out.insert(out.end(), runs.begin() + static_cast<std::ptrdiff_t>(k) + 1, runs.end());
    }
    runCount_ = runCount_ - runs.size() + out.size();
    runs.swap(out);
}

void PixelRuns::EncodeRow(int row, const std::uint32_t* pixels) {
    std::vector<Run>& runs = rows_[static_cast<std::size_t>(row)];
    // The row's old runs leave the total first, so runCount_ stays the sum over the rows.
    runCount_ -= runs.size();
    runs.clear();
    for (int x = 0; x < width_; ++x)
        if (x == 0 || pixels[x] != pixels[x - 1]) runs.push_back({x, pixels[x]});
    runCount_ += runs.size();
}

void PixelRuns::DropIfBusy() {
    // More than one run per four pixels: the runs cost more than they tell.
    const std::size_t budget = static_cast<std::size_t>(width_) * height_ / 4 + height_;
    // A 100 by 100 picture may hold 2500 + 100 runs. The extra one per row keeps a very narrow
    // picture from being dropped for its row count alone.
    if (runCount_ <= budget) return;
    opaque_ = true;
    for (const auto& runs : rows_)
        for (const Run& run : runs) opaque_ = opaque_ && Alpha(run.rgba) == 255;
    // Rows not encoded yet (during Assign) are checked by the caller.
    kept_ = false;
    rows_.clear();
    rows_.shrink_to_fit();
    runCount_ = 0;
}

// A region that is empty or reaches outside the picture gets the default answer; it is not
// clipped. Once the runs are dropped, only the opaque flag is filled in.
PixelRuns::Region PixelRuns::Describe(int x, int y, int width, int height) const {
    Region region;
    if (!contentsKnown_ || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > width_ ||
        y + height > height_)
        return region;
    if (!kept_) {
        region.opaque = opaque_;
        return region;
    }
    region.known = true;
    region.opaque = true;
    region.transparent = true;
    region.rowsAlike = true;
    region.columnsAlike = true;
    const int end = x + width;
    // The bounds start inverted, so the first run with any alpha sets all four; they are read only
    // when there was one.
    int inkX0 = end, inkX1 = x, inkY0 = y + height, inkY1 = y;
    std::vector<Band> first;  // the top row's runs, clipped to the span
    std::vector<Band> rowColours;
    for (int r = y; r < y + height; ++r) {
        const std::vector<Run>& runs = rows_[static_cast<std::size_t>(r)];
        auto it =
            std::upper_bound(runs.begin(), runs.end(), x, [](int v, const Run& run) { return v < run.x; });
        std::size_t i = static_cast<std::size_t>(it - runs.begin()) - 1;  // the run holding x
        std::size_t k = 0;                                                // runs of this row seen
        for (; i < runs.size() && runs[i].x < end; ++i, ++k) {
            const int from = std::max(x, runs[i].x);
            // Runs starting at 0 and 8, seen through x 5 and width 6, give bands of 3 pixels at
            // offsets 0 and 3.
            const int to = std::min(end, i + 1 < runs.size() ? runs[i + 1].x : width_);
            const std::uint32_t c = runs[i].rgba;
            region.opaque = region.opaque && Alpha(c) == 255;
            region.transparent = region.transparent && Alpha(c) == 0;
            if (Alpha(c) != 0) {
                inkX0 = std::min(inkX0, from);
                inkX1 = std::max(inkX1, to);
                inkY0 = std::min(inkY0, r);
                inkY1 = std::max(inkY1, r + 1);
            }
            const Band band{from - x, to - from, c};
            if (r == y) {
                first.push_back(band);
            } else if (region.rowsAlike) {
                region.rowsAlike = k < first.size() && first[k].offset == band.offset &&
                                   first[k].length == band.length && first[k].rgba == c;
            }
        }
        if (r != y && k != first.size()) region.rowsAlike = false;
        // One run means the row has a single colour across the span. When that holds for every
        // row, bands can go down the region instead: three red rows over two blue ones give
        // lengths 3 and 2.
        if (k != 1) region.columnsAlike = false;
        if (region.columnsAlike) {
            const std::uint32_t c = runs[static_cast<std::size_t>(it - runs.begin()) - 1].rgba;
            if (!rowColours.empty() && rowColours.back().rgba == c)
                ++rowColours.back().length;
            else
                rowColours.push_back({r - y, 1, c});
        }
    }
    // A region of one colour is alike both ways and is reported as a single band across.
    if (region.rowsAlike)
        region.bands = std::move(first);
    else if (region.columnsAlike)
        region.bands = std::move(rowColours);
    // Past the limit the bands go but the alike flags stay, so a flag can be set with no bands
    // beside it.
    if (region.bands.size() > kMaxBands) region.bands.clear();
    if (!region.transparent) {
        region.inkX = inkX0 - x;
        region.inkY = inkY0 - y;
        region.inkWidth = inkX1 - inkX0;
        region.inkHeight = inkY1 - inkY0;
    }
    return region;
}

}  // namespace engine
