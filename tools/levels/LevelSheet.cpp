// The levels' contact sheet; see LevelSheet.h.
#include "LevelSheet.h"

#include <cairo.h>

namespace levels {

bool writeLevelSheet(const std::vector<LevelShot>& shots, const std::string& path) {
    constexpr int kColumns = 4, kW = 284, kH = 160, kGap = 12, kLabel = 26;
    // Rounds up, so a part-filled last row gets its space: 9 shots give (9 + 3) / 4 = 3 rows.
    const int rows = (int(shots.size()) + kColumns - 1) / kColumns;
    // One gap more than there are columns or rows leaves a margin on both outer sides. Three rows
    // make a sheet of 1196 x 606 px.
    const int width = kColumns * (kW + kGap) + kGap, height = rows * (kH + kLabel + kGap) + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.18, 0.22);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // Shots fill the sheet row by row: index 5 is column 1 of row 1, at x 12 + 296 = 308 and y
        // 12 + 198 = 210.
        const double x = kGap + double(i % kColumns) * (kW + kGap);
        const double y = kGap + double(i / kColumns) * (kH + kLabel + kGap);
        cairo_surface_t* shot = shots[i].png.empty()
                                    ? nullptr
                                    : cairo_image_surface_create_from_png(shots[i].png.c_str());
        // For a file it cannot read, cairo returns a surface in an error state, not null, so the
        // status has to be asked. The width test keeps the scale below from dividing by zero.
        const bool ok = shot && cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS &&
                        cairo_image_surface_get_width(shot) > 0;
        // The clip and the scale belong to this cell alone. Without the matching restore, the
        // label would be clipped away and the next cells misplaced.
        cairo_save(cr);
        cairo_rectangle(cr, x, y, kW, kH);
        cairo_clip(cr);
        if (ok) {
            cairo_translate(cr, x, y);
            // Each axis is scaled on its own, so the picture fills the cell exactly: 1136 px
            // becomes 284 at a factor of 0.25. A screenshot of other proportions is stretched
            // rather than cropped.
            cairo_scale(cr, double(kW) / cairo_image_surface_get_width(shot),
                        double(kH) / cairo_image_surface_get_height(shot));
            cairo_set_source_surface(cr, shot, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
        } else {
            cairo_set_source_rgb(cr, 0.3, 0.32, 0.36);
            cairo_paint(cr);
        }
        cairo_restore(cr);
        // A surface in an error state is released here like a good one; only the null of an empty
        // path is left out.
        if (shot) cairo_surface_destroy(shot);
        const std::string label = "Level " + std::to_string(shots[i].level) +
                                  (shots[i].png.empty() ? "  (no map yet)"
                                   : ok                 ? ""
                                                        : "  (no picture)");
        cairo_set_source_rgb(cr, 0.92, 0.93, 0.95);
        cairo_move_to(cr, x + 2, y + kH + 18);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return written;
}

}  // namespace levels
