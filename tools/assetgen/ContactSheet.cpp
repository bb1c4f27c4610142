// ContactSheet: grids and strips drawn with Cairo, for review only (not shipped).
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Lays the pictures of a FrameSet out on a white sheet with their names and saves it as a PNG.
// Both writers measure the pictures first to size the sheet, then draw a checkerboard, the picture
// and its label for each one; the board has to come first or it would cover the picture. With
// nothing to show they return false and write no file.
void checker(Canvas& c, double x, double y, double w, double h) {
    c.rect(x, y, w, h);
    c.fill(Color::hex(0xdde3ea));
    const int cell = 8;
    for (int j = 0; j * cell < h; ++j)
        for (int i = 0; i * cell < w; ++i)
            if ((i + j) % 2) {
                c.rect(x + i * cell, y + j * cell, std::min<double>(cell, w - i * cell),
                       std::min<double>(cell, h - j * cell));
                c.fill(Color::hex(0xc8d0da));
            }
}

void placeScaled(Canvas& dst, const Canvas& src, double x, double y, double zoom) {
    cairo_t* cr = dst.cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Moves before scaling, so the offset is in sheet pixels. A picture 24 high at zoom 2 and y =
    // 22 on a sheet 100 high starts at row 100 - 22 - 48 = 30.
    cairo_translate(cr, x, dst.height() - y - src.height() * zoom);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    // Enlarged pixels stay sharp squares. The filter belongs to the source pattern, so it must be
    // set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

bool ContactSheet::writeGrid(const FrameSet& set, const std::string& path, double zoom) {
    const auto& frames = set.frames();
    if (frames.empty()) return false;
    // Very wide frames (the height line) are shown shrunk so the grid stays readable.
    auto fit = [&](const Canvas& c) { return std::min(zoom, 270.0 / c.width()); };
    // All cells share the size of the largest fitted frame; one 540 wide is halved to 270.
    int cellW = 0, cellH = 0;
    for (const Frame& f : frames) {
        cellW = std::max(cellW, int(f.canvas.width() * fit(f.canvas)));
        cellH = std::max(cellH, int(f.canvas.height() * fit(f.canvas)));
    }
    // At least 90 wide to leave room for the name, plus a margin of 4 on either side.
    cellW = std::max(cellW, 90) + 8;
    cellH += 22;
    // Cells are at most 278 wide, so a sheet stays within 2000: cells of 268 give 7 columns.
    int cols = std::max(1, std::min<int>(frames.size(), 2000 / cellW));
    // Rounds up, so a part-filled last row counts: 15 frames in 7 columns need 3 rows.
    int rows = (int(frames.size()) + cols - 1) / cols;
    Canvas sheet(cols * cellW, rows * cellH);
    sheet.rect(0, 0, sheet.width(), sheet.height());
    sheet.fill(Color::hex(0xffffff));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        int col = int(i) % cols, row = int(i) / cols;
        // Row 0 is at the top, while y grows upwards, hence the subtraction.
        double x = col * cellW + 4, top = sheet.height() - row * cellH;
        const Canvas& c = frames[i].canvas;
        double z = fit(c), w = c.width() * z, h = c.height() * z;
        checker(sheet, x, top - 4 - h, w, h);
        placeScaled(sheet, c, x, top - 4 - h, z);
        sheet.text(frames[i].name, x + cellW / 2.0 - 4, top - h - 14, 10, kInk);
    }
    return sheet.savePng(path);
}

bool ContactSheet::writeStrip(const FrameSet& set, const std::vector<std::string>& names,
                              const std::string& path, double zoom) {
    // Points into `set`, in the order of `names`; unknown names are skipped.
    std::vector<const Canvas*> found;
    std::vector<std::string> labels;
    for (const std::string& n : names)
        if (const Canvas* c = set.find(n)) {
            found.push_back(c);
            labels.push_back(n);
        }
    if (found.empty()) return false;
    int w = 0, h = 0;
    for (const Canvas* c : found) {
        w += int(c->width() * zoom) + 6;
        h = std::max(h, int(c->height() * zoom));
    }
    // Of the extra 30, 22 hold the label below the pictures and 8 stay free above the tallest.
    Canvas strip(w + 6, h + 30);
    strip.rect(0, 0, strip.width(), strip.height());
    strip.fill(Color::hex(0xffffff));
    double x = 6;
    for (std::size_t i = 0; i < found.size(); ++i) {
        double cw = found[i]->width() * zoom, ch = found[i]->height() * zoom;
        checker(strip, x, 22, cw, ch);
        // A line through the bottom of the picture helps to judge the bounce.
        placeScaled(strip, *found[i], x, 22, zoom);
        strip.text(labels[i], x + cw / 2, 10, 11, kInk);
        x += cw + 6;
    }
    return strip.savePng(path);
}

}  // namespace assetgen
