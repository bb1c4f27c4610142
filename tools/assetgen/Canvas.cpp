// Canvas: Cairo surface set up y-up, and the path and paint helpers.
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Wraps a Cairo image surface and its context so that art can be drawn with y pointing up. Path
// helpers leave a path in the context, and the paint helpers consume it unless asked to keep it.
// Code that reads pixels or copies a picture works in stored rows instead, which run from the top
// down, and flushes the surface first. The font face is shared by every canvas, so loadFont has to
// succeed before text is measured or drawn in that font.
constexpr double kPi = 3.14159265358979323846;

FT_Library gFreeType = nullptr;
// Null until loadFont gets as far as creating a face; until then setTextFont leaves Cairo's
// default face in place.
cairo_font_face_t* gFace = nullptr;

void setSource(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void addStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.color.r, s.color.g, s.color.b, s.color.a);
}

// Takes over the caller's reference to `p`. The context holds its own reference once the source is
// set, so the pattern outlives the destroy call for as long as it is needed.
void paintPattern(cairo_t* cr, cairo_pattern_t* p, bool keep) {
    cairo_set_source(cr, p);
    keep ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    // y-up, origin bottom-left, as in the scene the pictures are shown in.
    cairo_translate(cr_, 0, height);
    // The flip must come after the translation: device row = height - y, so y = 0 is the bottom
    // edge. In the other order everything would land above the surface.
    cairo_scale(cr_, 1, -1);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// The source keeps its size but loses its surface and context, so afterwards it can only be
// destroyed or assigned to.
Canvas::Canvas(Canvas&& o) noexcept
    : width_(o.width_), height_(o.height_), surface_(o.surface_), cr_(o.cr_) {
    o.surface_ = nullptr;
    o.cr_ = nullptr;
}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
    // Without this test a self-assignment would destroy the surface it is about to keep.
    if (this != &o) {
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
        width_ = o.width_;
        height_ = o.height_;
        surface_ = std::exchange(o.surface_, nullptr);
        cr_ = std::exchange(o.cr_, nullptr);
    }
    return *this;
}

bool Canvas::savePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Canvas::blit(const Canvas& src, double x, double y, double alpha) {
    cairo_surface_flush(src.surface_);
    cairo_save(cr_);
    // Works in device pixels, so the y-up flip does not turn the picture upside down and the
    // current scale or rotation is ignored; a clip still applies. A picture 24 high placed at y =
    // 10 on a canvas 100 high starts at row 100 - (10 + 24) = 66.
    cairo_identity_matrix(cr_);
    // Surfaces are stored y-down: the picture's top-left goes to row height - (y + h).
    cairo_set_source_surface(cr_, src.surface_, x, height_ - (y + src.height_));
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

bool Canvas::hasInk() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int row = 0; row < height_; ++row) {
        // Rows are `stride` bytes apart, which may exceed width * 4. An ARGB32 pixel is a
        // native-endian 32-bit word with alpha in its top byte, hence the shift by 24.
        auto* px = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        for (int col = 0; col < width_; ++col)
            if (px[col] >> 24) return true;
    }
    return false;
}

Pt Canvas::inkReach() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    Pt reach;
    for (int row = 0; row < height_; ++row) {
        auto* px = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        for (int col = 0; col < width_; ++col) {
            if (!(px[col] >> 24)) continue;
            // Distance from the centre to the pixel's outer edge: its middle is at col + 0.5, and
            // another half reaches the edge. At width 24, column 0 gives 11.5 + 0.5 = 12 and
            // column 12 gives 1. The distance has no sign, so rows counted from the top need no
            // flip.
            reach.x = std::max(reach.x, std::abs(col + 0.5 - width_ / 2.0) + 0.5);
            reach.y = std::max(reach.y, std::abs(row + 0.5 - height_ / 2.0) + 0.5);
        }
    }
    return reach;
}

void Canvas::rotate(double deg) {
    cairo_rotate(cr_, deg * kPi / 180.0);
}

void Canvas::circle(double x, double y, double r) {
    cairo_new_path(cr_);
    cairo_arc(cr_, x, y, r, 0, 2 * kPi);
    cairo_close_path(cr_);
}

void Canvas::ellipse(double x, double y, double rx, double ry) {
    cairo_new_path(cr_);
    // A unit circle is stretched by the matrix while the path is built. Restoring before painting
    // keeps a later stroke equally wide all round. Neither radius may be 0, as Cairo then puts the
    // context into an error state.
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr_);
    cairo_restore(cr_);
}

void Canvas::rect(double x, double y, double w, double h) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, x, y, w, h);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 12 x 8 box asked for radius 6 gets 4. Cairo joins
    // the four arcs with the straight sides.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr_, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr_);
}

// An empty list leaves an empty path, so painting it draws nothing.
void Canvas::poly(const std::vector<Pt>& pts, bool closed) {
    cairo_new_path(cr_);
    for (std::size_t i = 0; i < pts.size(); ++i)
        i == 0 ? cairo_move_to(cr_, pts[i].x, pts[i].y) : cairo_line_to(cr_, pts[i].x, pts[i].y);
    if (closed) cairo_close_path(cr_);
}

void Canvas::blob(const std::vector<Pt>& p) {
    cairo_new_path(cr_);
    const std::size_t n = p.size();
    if (n < 3) return;
    cairo_move_to(cr_, p[0].x, p[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Neighbours wrap round the ring; adding n before subtracting 1 keeps the unsigned index
        // from underflowing at i = 0. Each control point lies a sixth of the neighbours' chord
        // away: with p0 (0, 0), p1 (6, 0) and p2 (6, 6) the first is (7, 1).
        const Pt& p0 = p[(i + n - 1) % n];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[(i + 2) % n];
        cairo_curve_to(cr_, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr_);
}

// Extends the current path, unlike circle: Cairo draws a line from the current point, if there is
// one, to the start of the arc.
void Canvas::arc(double x, double y, double r, double deg0, double deg1) {
    cairo_arc(cr_, x, y, r, deg0 * kPi / 180.0, deg1 * kPi / 180.0);
}

void Canvas::arcNegative(double x, double y, double r, double deg0, double deg1) {
    cairo_arc_negative(cr_, x, y, r, deg0 * kPi / 180.0, deg1 * kPi / 180.0);
}

void Canvas::fill(const Color& c, bool keep) {
    setSource(cr_, c);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

// `a` and `b` are read in the coordinates in force at this call, so a gradient moves with the
// shape's transform. Beyond them the end colours carry on.
void Canvas::fillLinear(Pt a, Pt b, std::initializer_list<Stop> stops, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
    addStops(p, stops);
    paintPattern(cr_, p, keep);
}

void Canvas::fillRadial(Pt c, double r, std::initializer_list<Stop> stops, bool keep) {
    fillRadial(c, 0, c, r, stops, keep);
}

void Canvas::fillRadial(Pt c0, double r0, Pt c1, double r1, std::initializer_list<Stop> stops,
                        bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_radial(c0.x, c0.y, r0, c1.x, c1.y, r1);
    addStops(p, stops);
    paintPattern(cr_, p, keep);
}

void Canvas::stroke(const Color& c, double width, bool keep) {
    setSource(cr_, c);
    // The width is in current units and straddles the path, so half of it lies outside the shape.
    cairo_set_line_width(cr_, width);
    keep ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void Canvas::fillInk(const Color& c, double outline) {
    // Keeps the path for the stroke, which then covers the edge of the fill and consumes the path.
    fill(c, true);
    stroke(kInk, outline);
}

void Canvas::setRoundCaps() {
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

void Canvas::line(double x0, double y0, double x1, double y1, const Color& c, double width) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    stroke(c, width);
}

void Canvas::endLayer(double alpha) {
    // Ends the group opened by beginLayer, so the calls must pair up. Overlapping shapes fade as
    // one picture instead of showing through each other.
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha);
}

bool Canvas::loadFont(const std::string& ttfPath) {
    // The library is started once and reused. If the file cannot be opened, the face chosen
    // earlier stays in use.
    if (!gFreeType && FT_Init_FreeType(&gFreeType) != 0) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(gFreeType, ttfPath.c_str(), 0, &face) != 0) return false;
    // The face lives for the whole run, as does the library.
    gFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    return cairo_font_face_status(gFace) == CAIRO_STATUS_SUCCESS;
}

void Canvas::setTextFont(double size) {
    if (gFace) cairo_set_font_face(cr_, gFace);
    cairo_set_font_size(cr_, size);
    cairo_font_options_t* opts = cairo_font_options_create();
    // Without hinting, widths grow in proportion to the size instead of snapping to whole pixels,
    // and grey antialiasing avoids coloured fringes.
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, opts);
    cairo_font_options_destroy(opts);
}

double Canvas::textWidth(const std::string& s, double size) {
    cairo_save(cr_);
    setTextFont(size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    cairo_restore(cr_);
    // The advance, not the inked width, so side bearings and trailing spaces count.
    return ext.x_advance;
}

void Canvas::text(const std::string& s, double x, double y, double size, const Color& fill,
                  const Color& outline, double outlineWidth) {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, 1, -1);  // glyphs are drawn y-down
    setTextFont(size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    cairo_font_extents_t fext;
    cairo_font_extents(cr_, &fext);
    // Centre on the advance box horizontally and on the cap height vertically.
    double capHeight = fext.ascent * 0.72;
    cairo_new_path(cr_);
    // Here y points down, so the baseline sits below the centre: an ascent of 10 gives a cap
    // height of 7.2 and a baseline 3.6 lower.
    cairo_move_to(cr_, -ext.x_advance / 2, capHeight / 2);
    cairo_text_path(cr_, s.c_str());
    if (outlineWidth > 0) {
        setSource(cr_, outline);
        // Doubled because the fill painted next hides the inner half: an outline of 2 is stroked 4
        // wide and 2 stay visible.
        cairo_set_line_width(cr_, outlineWidth * 2);
        cairo_stroke_preserve(cr_);
    }
    setSource(cr_, fill);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

}  // namespace assetgen
