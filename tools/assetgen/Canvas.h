// A picture being drawn: a Cairo ARGB surface with a y-up coordinate system
// (origin bottom-left, like the game's scene), plus the drawing helpers the art uses.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Color.h"

namespace assetgen {

struct Pt {
    double x = 0, y = 0;
};

struct Stop {
    double at;
    Color color;
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    /// Writes the picture as a PNG; false when the file cannot be written.
    bool savePng(const std::string& path) const;
    /// Copies `src` with its bottom-left corner at (x, y) of this canvas (y-up).
    void blit(const Canvas& src, double x, double y, double alpha = 1.0);
    /// True when some pixel is not fully transparent.
    bool hasInk() const;
    /// How far the ink reaches from the picture's centre, in x and in y ((0, 0) when blank).
    Pt inkReach() const;

    // Transform stack.
    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }
    void translate(double x, double y) { cairo_translate(cr_, x, y); }
    /// Rotates counter-clockwise by `deg` degrees (y-up).
    void rotate(double deg);
    void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }

    // Paths (each starts a new path).
    void circle(double x, double y, double r);
    void ellipse(double x, double y, double rx, double ry);
    void rect(double x, double y, double w, double h);
    void roundRect(double x, double y, double w, double h, double r);
    void poly(const std::vector<Pt>& pts, bool closed = true);
    /// A smooth closed blob through `pts` (Catmull-Rom turned into Béziers).
    void blob(const std::vector<Pt>& pts);
    void moveTo(double x, double y) { cairo_move_to(cr_, x, y); }
    void lineTo(double x, double y) { cairo_line_to(cr_, x, y); }
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
        cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
    }
    void arc(double x, double y, double r, double deg0, double deg1);
    /// Arc drawn clockwise (decreasing angle) from deg0 to deg1.
    void arcNegative(double x, double y, double r, double deg0, double deg1);
    void closePath() { cairo_close_path(cr_); }
    void newPath() { cairo_new_path(cr_); }

    // Painting the current path.
    void fill(const Color& c, bool keep = false);
    void fillLinear(Pt a, Pt b, std::initializer_list<Stop> stops, bool keep = false);
    void fillRadial(Pt c, double r, std::initializer_list<Stop> stops, bool keep = false);
    void fillRadial(Pt c0, double r0, Pt c1, double r1, std::initializer_list<Stop> stops,
                    bool keep = false);
    void stroke(const Color& c, double width, bool keep = false);
    /// Fills with `c` and strokes the same path with the ink outline.
    void fillInk(const Color& c, double outline = 2.5);
    /// Restricts drawing to the current path (until restore()).
    void clip() { cairo_clip(cr_); }
    void setRoundCaps();
    /// A straight stroked line.
    void line(double x0, double y0, double x1, double y1, const Color& c, double width);
    /// Everything drawn until endLayer() is composited at once with `alpha`.
    void beginLayer() { cairo_push_group(cr_); }
    void endLayer(double alpha = 1.0);

    /// Text centred on (x, y) (y-up), in the game font, with an optional outline.
    void text(const std::string& s, double x, double y, double size, const Color& fill,
              const Color& outline = Color{0, 0, 0, 0}, double outlineWidth = 0);
    /// Width of `s` in the game font at `size`.
    double textWidth(const std::string& s, double size);

    /// Selects the font file used by text(); shared by every canvas.
    static bool loadFont(const std::string& ttfPath);

private:
    void setTextFont(double size);

    int width_ = 0, height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace assetgen
