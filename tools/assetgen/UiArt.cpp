// UiArt: buttons are drawn once per look (normal raised, pressed sunk and darker,
// disabled grey and faded) so every button of the game reacts the same way.
#include "UiArt.h"

#include <cmath>
#include <functional>
#include <vector>

#include "ArtUtil.h"
#include "OrangeArt.h"

namespace assetgen {
namespace {

using Icon = std::function<void(Canvas&, double cx, double cy, double s)>;

// The look steers three things in the button code: the base colour through lookColor, how far the
// face sinks, and whether the icon is faded.
enum class Look { Normal, Pressed, Disabled };

const Color kWhite = Color::hex(0xffffff);

Color lookColor(const Color& c, Look look) {
    if (look == Look::Pressed) return c.shade(-0.18);
    if (look == Look::Disabled) {
        double g = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        return Color{g, g, g, 1}.mix(Color::hex(0xb8bcc4), 0.5);
    }
    return c;
}

// A raised button face: shadow, rim, glossy top; the icon is drawn by `icon`.
Canvas buttonFace(int w, int h, double radius, const Color& base, Look look, const Icon& icon) {
    // The canvas keeps the size w x h for the three looks, so a button can change its picture
    // without shifting on screen. The layers are painted back to front: shadow, dark side, face,
    // gloss, icon.
    Canvas c(w, h);
    const double sink = look == Look::Pressed ? 3 : 0;
    const Color col = lookColor(base, look);
    // The margins leave room for the 3 px outlines and the shadow. A 96 x 96 button gets bw = 90
    // and bh = 87, so the side spans y 5 to 92 and its outline ends at 93.5.
    const double bw = w - 6, bh = h - 9;
    c.roundRect(3, 1, bw, bh, radius);
    c.fill(kInk.withAlpha(look == Look::Pressed ? 0.25 : 0.35));
    // The side moves down less than the face, which is what makes the button look pushed in.
    // Raised, the face starts at y 8 and the side at 5, so 3 px of side show below it; pressed,
    // they start at 5 and 3.2, which leaves 1.8 px.
    c.roundRect(3, 5 - sink * 0.6, bw, bh, radius);
    // Passing true keeps the path after the fill, so the stroke on the next line outlines the same
    // shape.
    c.fill(col.shade(-0.35), true);
    c.stroke(kInk, 3);
    c.roundRect(3, 8 - sink, bw, bh - 3, radius);
    c.fillLinear({0, 8 + bh}, {0, 8}, {{0, col.shade(0.25)}, {1, col.shade(-0.05)}}, true);
    c.stroke(kInk, 3);
    c.roundRect(10, 8 - sink + bh * 0.55, bw - 14, bh * 0.35, radius * 0.7);
    c.fill(kWhite.withAlpha(look == Look::Disabled ? 0.15 : 0.28));
    c.save();
    // The disabled icon is collected in a layer and faded as one picture. Fading its fills and
    // outlines one by one would let the lower shapes show through the upper ones.
    if (look == Look::Disabled) c.beginLayer();
    // The icon is centred on the face, not on the canvas, and moves down with it when pressed. Its
    // size comes from the shorter side: a 240 x 120 button gives min(234, 111) = 111.
    icon(c, w / 2.0, 8 - sink + (bh - 3) / 2.0, std::min(bw, bh));
    if (look == Look::Disabled) c.endLayer(0.55);
    c.restore();
    return c;
}

// `icon` runs three times, once per look, so it must draw the same thing on every call and keep no
// state between them. The name endings are part of the picture's key, and `base` must come without
// them.
void addButton(PictureMap& out, const std::string& base, int w, int h, double radius,
               const Color& col, const Icon& icon) {
    out.emplace(base + "Normal.png", buttonFace(w, h, radius, col, Look::Normal, icon));
    out.emplace(base + "Pressed.png", buttonFace(w, h, radius, col, Look::Pressed, icon));
    out.emplace(base + "Disabled.png", buttonFace(w, h, radius, col, Look::Disabled, icon));
}

// ---- icons -------------------------------------------------------------------

void iconPlay(Canvas& c, double x, double y, double s) {
    c.poly({{x - s * 0.16, y - s * 0.22}, {x - s * 0.16, y + s * 0.22}, {x + s * 0.22, y}});
    c.fillInk(kWhite, 3);
}

// The points are fractions of `s` for an arrow pointing right. `dir` multiplies only x, so 1 keeps
// it and -1 mirrors it to the left; another value would also stretch it.
void iconArrow(Canvas& c, double x, double y, double s, double dir) {
    std::vector<Pt> pts = {{-0.24, 0.08}, {0.02, 0.08},  {0.02, 0.22},  {0.26, 0},
                           {0.02, -0.22}, {0.02, -0.08}, {-0.24, -0.08}};
    for (Pt& p : pts) p = {x + dir * p.x * s, y + p.y * s};
    c.poly(pts);
    c.fillInk(kWhite, 3);
}

// The coordinates are written for a size of 60 and multiplied by k, with y pointing up, so the
// roof's tip is at y + 20k. The outline widths are plain pixels and do not scale: a 60 px button
// has s = 51 and k = 0.85, which makes its lines look relatively heavier than on a larger one.
void iconHome(Canvas& c, double x, double y, double s) {
    const double k = s / 60;
    c.poly({{x - 17 * k, y - 14 * k},
            {x - 17 * k, y + 3 * k},
            {x - 22 * k, y + 3 * k},
            {x, y + 20 * k},
            {x + 22 * k, y + 3 * k},
            {x + 17 * k, y + 3 * k},
            {x + 17 * k, y - 14 * k}});
    c.fillInk(kWhite, 3);
    c.roundRect(x - 5 * k, y - 14 * k, 10 * k, 14 * k, 2 * k);
    c.fillInk(Color::hex(0xff9f1c), 2);
}

// The ring runs from 60 to 360 degrees, which leaves a 60 degree gap at the upper right for the
// arrow head. It is stroked twice, wide in ink and then narrower in white, so an ink border of
// (0.16 - 0.09) / 2 = 0.035 of `s` remains on both sides.
void iconReplay(Canvas& c, double x, double y, double s) {
    const double r = s * 0.22;
    c.newPath();
    c.arc(x, y, r, 60, 360);
    c.stroke(kInk, s * 0.16);
    c.newPath();
    c.arc(x, y, r, 60, 360);
    c.stroke(kWhite, s * 0.09);
    // This is the end of the ring at 60 degrees. The head's three corners lie around it, so the
    // head hides the cut end of the stroke.
    const double a = rad(60);
    const Pt tip{x + r * std::cos(a), y + r * std::sin(a)};
    c.poly({{tip.x - s * 0.13, tip.y + s * 0.06},
            {tip.x + s * 0.07, tip.y + s * 0.13},
            {tip.x + s * 0.03, tip.y - s * 0.11}});
    c.fillInk(kWhite, 2.4);
}

void iconMail(Canvas& c, double x, double y, double s) {
    const double w = s * 0.5, h = s * 0.34;
    c.roundRect(x - w / 2, y - h / 2, w, h, 3);
    c.fillInk(kWhite, 3);
    // The flap is an open line, hence the false: closing it would draw a third edge along the top
    // of the envelope. The 2 px inset keeps its ends on the envelope's own outline.
    c.poly({{x - w / 2 + 2, y + h / 2 - 2}, {x, y - h * 0.1}, {x + w / 2 - 2, y + h / 2 - 2}},
           false);
    c.stroke(kInk, 2.6);
}

void iconStar(Canvas& c, double x, double y, double s) {
    drawStar(c, x, y, s * 0.28, Color::hex(0xffe066), 3);
}

// A question mark: the level's cards again.
void iconHelp(Canvas& c, double x, double y, double s) {
    c.text("?", x, y - s * 0.02, s * 0.62, kWhite, kInk, 3);
}

// A light bulb: the hint.
void iconHint(Canvas& c, double x, double y, double s) {
    // The bulb spans y - 8k to y + 16k and the socket y - 15k to y - 6k. They overlap by 2k, and
    // since the socket is drawn later it covers the bottom of the bulb without a gap.
    const double k = s / 60;
    c.circle(x, y + 4 * k, 12 * k);
    c.fillInk(Color::hex(0xfff3b0), 3);
    c.roundRect(x - 6 * k, y - 15 * k, 12 * k, 9 * k, 2 * k);
    c.fillInk(Color::hex(0xc9d1dd), 2.4);
    c.line(x - 4 * k, y + 2 * k, x, y + 8 * k, Color::hex(0xf2a200), 2.4 * k);
    c.line(x, y + 8 * k, x + 4 * k, y + 2 * k, Color::hex(0xf2a200), 2.4 * k);
}

// A loudspeaker with sound waves (on), or crossed out in red (off).
void iconSound(Canvas& c, double x, double y, double s, bool on) {
    // The speaker is shifted 6k to the left to make room for what stands beside it. With the waves
    // the icon then reaches from x - 18k to about x + 19k, so it stays nearly centred on the
    // button.
    const double k = s / 60, cx = x - 6 * k;
    c.poly({{cx - 12 * k, y - 6 * k},
            {cx - 4 * k, y - 6 * k},
            {cx + 6 * k, y - 15 * k},
            {cx + 6 * k, y + 15 * k},
            {cx - 4 * k, y + 6 * k},
            {cx - 12 * k, y + 6 * k}});
    c.fillInk(kWhite, 3);
    if (on) {
        // The waves are arcs around the speaker's mouth with radii 11k and 19k. The 6.5k wide ink
        // bands end at 14.25k and begin at 15.75k, so the two waves stay apart by 1.5k.
        for (int i = 0; i < 2; ++i) {
            const double r = (11 + 8 * i) * k;
            c.newPath();
            c.arc(cx + 6 * k, y, r, -45, 45);
            c.stroke(kInk, 6.5 * k);
            c.newPath();
            c.arc(cx + 6 * k, y, r, -45, 45);
            c.stroke(kWhite, 3.4 * k);
        }
        return;
    }
    const double ox = cx + 20 * k, d = 7 * k;
    // The outer loop goes by line width, so both ink strokes are down before the first red one.
    // Drawing one whole stroke after the other would let the second one's ink cut across the red
    // of the first. The test w > 5k separates 7.5k from 4.2k at any icon size.
    for (double w : {7.5 * k, 4.2 * k}) {
        const Color col = w > 5 * k ? kInk : Color::hex(0xff4d4f);
        c.line(ox - d, y - d, ox + d, y + d, col, w);
        c.line(ox - d, y + d, ox + d, y - d, col, w);
    }
}

void iconHelmet(Canvas& c, double x, double y, double s) {
    const double k = s / 60;
    // The helmet is drawn in coordinates for a size of 60 under a scaling transform, so save and
    // restore must enclose it to keep the caller's coordinates unchanged.
    c.save();
    c.translate(x, y - 6 * k);
    c.scale(k, k);
    c.newPath();
    c.moveTo(-20, 0);
    c.curveTo(-20, 26, 20, 26, 20, 0);
    c.closePath();
    c.fillLinear({0, 20}, {0, 0}, {{0, Color::hex(0x7fc0ff)}, {1, Color::hex(0x2f86f0)}}, true);
    c.stroke(kInk, 3);
    // The stripe's height matches the dome. A curve whose two control points are at height 26
    // peaks at 0.75 * 26 = 19.5. Changing the dome's control points means changing this height
    // too. The brim, drawn next, hides the flat lower edge of both.
    c.rect(-3.5, 0, 7, 19.5);
    c.fill(kWhite);
    c.roundRect(-25, -4, 50, 7, 3.5);
    c.fillInk(Color::hex(0x1f63c6), 2.6);
    drawStar(c, -11, 9, 4, Color::hex(0xffd23f), 1.4);
    c.restore();
}

// ---- bigger pictures ---------------------------------------------------------

void sky(Canvas& c, const Color& top, const Color& low) {
    c.rect(0, 0, c.width(), c.height());
    c.fillLinear({0, double(c.height())}, {0, 0}, {{0, top}, {1, low}});
}

// The outline is stroked first and the white fill laid over it. The fill hides the inner half of
// the line and the arcs where the puffs overlap, so only the edge of the joined cloud keeps its
// border. The layer then applies `alpha` to the finished cloud.
void fluffyCloud(Canvas& c, double x, double y, double s, double alpha) {
    auto shape = [&] {
        c.newPath();
        for (Pt p : {Pt{-30, 0}, Pt{-8, 14}, Pt{18, 10}, Pt{36, 0}, Pt{4, -4}}) {
            // Starting a new sub-path stops cairo from joining the end of one circle to the start
            // of the next with a straight line.
            cairo_new_sub_path(c.cr());
            c.arc(x + p.x * s, y + p.y * s, (p.x == -8 ? 24 : 18) * s, 0, 360);
        }
    };
    c.beginLayer();
    shape();
    c.stroke(Color::hex(0x9fc9e8), 4 * s);
    shape();
    c.fill(kWhite);
    c.endLayer(alpha);
}

// Two sine waves are added, so the ridge stays within baseY plus or minus 1.5 * amp: 210 and 26
// give 171 to 249. `phase` moves only the long wave. The steps of 8 px end exactly on the right
// edge when the width is a multiple of 8, as 1136 is.
void hills(Canvas& c, double baseY, const Color& col, double amp, double phase) {
    c.newPath();
    c.moveTo(0, 0);
    for (int x = 0; x <= c.width(); x += 8)
        c.lineTo(x, baseY + amp * std::sin(x / 170.0 + phase) + amp * 0.5 * std::sin(x / 61.0));
    c.lineTo(c.width(), 0);
    c.closePath();
    c.fill(col, true);
    // The stroke follows the closed path, so it also runs down the sides and along the bottom edge
    // of the canvas. The backgrounds paint their ground strip afterwards, which covers the bottom
    // line.
    c.stroke(col.shade(-0.3), 3);
}

// This uses the same outline-then-fill order as fluffyCloud, but needs no layer because it is
// opaque. The outline is 5 px at any `s`, so it looks heavier on the small clouds.
void stormCloud(Canvas& c, double x, double y, double s) {
    auto shape = [&] {
        c.newPath();
        for (Pt p : {Pt{-50, 0}, Pt{-20, 22}, Pt{20, 26}, Pt{52, 4}, Pt{0, -6}}) {
            cairo_new_sub_path(c.cr());
            c.arc(x + p.x * s, y + p.y * s, (p.x == 20 ? 34 : 28) * s, 0, 360);
        }
    };
    shape();
    c.stroke(kInk, 5);
    shape();
    c.fillLinear({0, y + 50 * s}, {0, y - 30 * s},
                 {{0, Color::hex(0x7d8799)}, {1, Color::hex(0x4a5263)}});
    // Six drops stand 16 * s apart, from -40 to 40 around the centre, and start 40, 54 or 68 * s
    // below it. The lowest puff ends 34 * s below the centre, so the drops begin clear of the
    // cloud.
    for (int i = 0; i < 6; ++i) {
        double dx = x + (-40 + i * 16) * s, dy = y - (40 + (i % 3) * 14) * s;
        c.line(dx, dy, dx - 4 * s, dy - 12 * s, Color::hex(0x3fb6ff), 3.5 * s);
    }
}

// The orange is drawn once at its sprite size and then enlarged as pixels, so line widths grow
// with it. The size of the result is cut to whole pixels.
Canvas orangeStanding(const OrangeLook& look, double scale) {
    Canvas small(OrangeArt::kWidth, OrangeArt::kHeight);
    OrangeArt::draw(small, look);
    Canvas big(int(OrangeArt::kWidth * scale), int(OrangeArt::kHeight * scale));
    cairo_t* cr = big.cr();
    cairo_save(cr);
    // The copy is made in cairo's own pixel coordinates, without the canvas's transform. The scale
    // must be set before the source surface, because cairo ties a source to the transform in force
    // when it is set.
    cairo_identity_matrix(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, small.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return big;
}

// The scene is painted from back to front, so the order of the calls decides what covers what:
// sky, sun, clouds, far hills, near hills, ground, and the oranges last.
Canvas homeBackground() {
    Canvas c(1136, 640);
    sky(c, Color::hex(0x56b6f2), Color::hex(0xe3f6ff));
    // Sun with soft rays.
    c.save();
    c.translate(150, 545);
    // The rotation adds up from turn to turn: 12 steps of 30 degrees make the full circle. The
    // rays start at radius 58, under the sun's disc of radius 62 that is drawn next, so no gap
    // shows between them.
    for (int i = 0; i < 12; ++i) {
        c.rotate(30);
        c.poly({{0, 58}, {14, 100}, {-14, 100}});
        c.fill(Color::hex(0xfff3a0, 0.55));
    }
    c.restore();
    c.circle(150, 545, 62);
    c.fillRadial(
        {132, 565}, 6, {150, 545}, 62,
        {{0, Color::hex(0xfffbe0)}, {0.6, Color::hex(0xffe45c)}, {1, Color::hex(0xffc93c)}}, true);
    c.stroke(Color::hex(0xf2a900), 4);
    fluffyCloud(c, 340, 560, 1.2, 0.9);
    // Left of the buttons in the top right corner.
    fluffyCloud(c, 650, 610, 0.9, 0.8);
    stormCloud(c, 690, 588, 0.8);
    fluffyCloud(c, 1010, 420, 0.8, 0.7);
    hills(c, 210, Color::hex(0xa9de83), 26, 0.5);
    hills(c, 140, Color::hex(0x7cc95a), 18, 2.1);
    c.rect(0, 0, 1136, 70);
    c.fillLinear({0, 70}, {0, 0}, {{0, Color::hex(0x6cc244)}, {1, Color::hex(0x4e9e31)}});
    c.line(0, 70, 1136, 70, kInk, 3);
    OrangeLook happy;
    happy.eyes = Eyes::Happy;
    happy.mouth = Mouth::Grin;
    happy.arms = true;
    happy.armL = happy.armR = 140;
    c.blit(orangeStanding(happy, 1.6), 90, 40);
    OrangeLook look;
    look.lookX = 0.8;
    look.lookY = 0.6;
    look.helmet = 0;
    c.blit(orangeStanding(look, 1.3), 860, 45);
    OrangeLook scared;
    scared.eyeOpen = 1.2;
    scared.pupil = 0.6;
    scared.lookY = 1;
    scared.mouth = Mouth::Oh;
    scared.brows = Brows::Worried;
    c.blit(orangeStanding(scared, 1.1), 985, 45);
    return c;
}

Canvas selectBackground() {
    Canvas c(1136, 640);
    sky(c, Color::hex(0x4aa8ec), Color::hex(0xcdeeff));
    // Soft rays behind everything.
    c.save();
    c.translate(568, 300);
    // Sixteen turns of 22.5 degrees close the circle. A ray is about 11.4 degrees wide (90 up and
    // down at 900), so light and gap are nearly equal. The length of 900 passes the farthest
    // corner, which is about 662 px from the centre.
    for (int i = 0; i < 16; ++i) {
        c.rotate(22.5);
        c.poly({{0, 0}, {900, -90}, {900, 90}});
        c.fill(kWhite.withAlpha(0.06));
    }
    c.restore();
    fluffyCloud(c, 130, 470, 1.0, 0.7);
    fluffyCloud(c, 1010, 500, 1.1, 0.7);
    hills(c, 90, Color::hex(0x8fd16a), 16, 1.0);
    c.rect(0, 0, 1136, 40);
    c.fill(Color::hex(0x5fae3a));
    c.line(0, 40, 1136, 40, kInk, 3);
    // Ribbon for the total score.
    c.poly({{330, 530}, {806, 530}, {836, 560}, {806, 590}, {330, 590}, {300, 560}});
    c.fillLinear({0, 590}, {0, 530}, {{0, Color::hex(0xff9f1c)}, {1, Color::hex(0xe8590c)}}, true);
    c.stroke(kInk, 3);
    c.rect(330, 578, 476, 5);
    c.fill(kWhite.withAlpha(0.3));
    return c;
}

Canvas title() {
    Canvas c(760, 220);
    const std::string a = "Citrus", b = "Storm";
    // A thick dark outline, a warm gradient face and a white gloss line.
    auto word = [&](const std::string& s, double x, double y, double size, const Color& top,
                    const Color& low) {
        // The ink copy 6 px lower gives the letters their thickness. The second ink copy is the
        // outline around the face, and both must be down before the coloured face is painted.
        c.text(s, x, y - 6, size, kInk, kInk, 9);
        c.text(s, x, y, size, kInk, kInk, 9);
        cairo_t* cr = c.cr();
        cairo_save(cr);
        // The letters are drawn into a group that becomes a mask, so the gradient paints only
        // where the letters are. The white has no effect on the result, since cairo_mask uses only
        // the alpha of the group.
        cairo_push_group(cr);
        c.text(s, x, y, size, kWhite);
        cairo_pattern_t* mask = cairo_pop_group(cr);
        cairo_pattern_t* grad = cairo_pattern_create_linear(0, y + size * 0.4, 0, y - size * 0.4);
        cairo_pattern_add_color_stop_rgb(grad, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(grad, 1, low.r, low.g, low.b);
        cairo_set_source(cr, grad);
        cairo_mask(cr, mask);
        // Both patterns belong to this code, the one from cairo_pop_group as well as the gradient,
        // so both have to be released here. The context holds its own reference to its source.
        cairo_pattern_destroy(grad);
        cairo_pattern_destroy(mask);
        cairo_restore(cr);
    };
    word(a, 300, 140, 104, Color::hex(0xffe066), Color::hex(0xff8c00));
    word(b, 470, 60, 92, Color::hex(0xd7ecff), Color::hex(0x5a7fb0));
    drawTwinkle(c, 60, 175, 12, Color::hex(0xfff6b0));
    drawTwinkle(c, 700, 40, 9, Color::hex(0xfff6b0));
    return c;
}

Canvas levelIcon(const Color& col) {
    Canvas c(120, 120);
    c.roundRect(3, 1, 114, 114, 22);
    c.fill(kInk.withAlpha(0.35));
    // lockCover draws its veil with this same rectangle and radius, so change the two together or
    // the veil will no longer fit the icon.
    c.roundRect(3, 5, 114, 112, 22);
    c.fill(col.shade(-0.25), true);
    c.stroke(kInk, 3.5);
    c.roundRect(10, 12, 100, 98, 17);
    c.fillLinear({0, 110}, {0, 12}, {{0, col.shade(0.08)}, {1, col.shade(-0.12)}});
    c.roundRect(16, 80, 88, 24, 12);
    c.fill(kWhite.withAlpha(0.2));
    // Band for the best score (the code writes it 25 px below the centre).
    c.roundRect(20, 22, 80, 26, 13);
    c.fill(kInk.withAlpha(0.35));
    drawStar(c, 32, 35, 8, Color::hex(0xffd23f), 1.6);
    return c;
}

// A star of the pass banner and the level icons: gold when earned, else its dim slot.
Canvas starPicture(int size, bool gold) {
    // Both kinds use the same centre and radius, so a gold star placed on a slot of equal size
    // covers it. The outline grows with the size but has a lower limit: at 24 px the gold one is
    // 1.6 instead of 1.09, and at 54 px it is about 2.45.
    Canvas c(size, size);
    const double r = size * 0.46, x = size / 2.0, y = size * 0.48;
    if (gold) {
        drawStar(c, x, y - 1.5, r, kInk.withAlpha(0.35), 0);
        drawStar(c, x, y, r, Color::hex(0xffd23f), std::max(1.6, size / 22.0));
        drawStar(c, x - r * 0.12, y + r * 0.14, r * 0.42, Color::hex(0xfff3b0), 0);
    } else {
        drawStar(c, x, y, r, Color::hex(0x6b5a4e, 0.45), std::max(1.4, size / 26.0));
    }
    return c;
}

Canvas lockCover() {
    // A veil that dims the icon and the number the game writes on it, and a padlock on
    // the band where an open level shows its best score.
    Canvas c(120, 120);
    c.roundRect(3, 5, 114, 112, 22);
    c.fill(Color::hex(0x3a3550, 0.5), true);
    c.stroke(kInk, 3.5);
    // The shackle is a half ring stroked in ink and then in grey, which leaves a 2 px border on
    // both sides. Its ends are at y 42, and the lock's body, drawn afterwards up to y 43, covers
    // them.
    c.newPath();
    c.arc(60, 42, 10, 0, 180);
    c.stroke(kInk, 8);
    c.newPath();
    c.arc(60, 42, 10, 0, 180);
    c.stroke(Color::hex(0xc9d1dd), 4);
    c.roundRect(45, 16, 30, 27, 6);
    c.fillLinear({0, 43}, {0, 16}, {{0, Color::hex(0xffe066)}, {1, Color::hex(0xf2a200)}}, true);
    c.stroke(kInk, 2.6);
    c.circle(60, 32, 3.5);
    c.fill(kInk);
    c.rect(58.6, 22, 2.8, 9);
    c.fill(kInk);
    return c;
}

Canvas passedBadge() {
    // A green seal with a tick: the level has been passed, whatever its score.
    Canvas c(40, 40);
    c.circle(20, 19, 17);
    c.fillLinear({0, 36}, {0, 2}, {{0, Color::hex(0x69db7c)}, {1, Color::hex(0x2f9e44)}}, true);
    c.stroke(kInk, 3);
    c.poly({{11, 20}, {17, 13}, {29, 27}}, false);
    // The round caps stay set for both strokes of the tick. The path is given again for the white
    // one because the first stroke uses it up, and the difference in width leaves 1.7 px of ink on
    // both sides.
    c.setRoundCaps();
    c.stroke(kInk, 7);
    c.poly({{11, 20}, {17, 13}, {29, 27}}, false);
    c.stroke(kWhite, 3.6);
    return c;
}

// ---- outcome banners and the storm bar ----------------------------------------

// A framed panel with a coloured ribbon across its top for the title.
Canvas bannerPanel(int w, int h, const Color& body, const Color& ribbon) {
    Canvas c(w, h);
    c.roundRect(6, 2, w - 12, h - 14, 34);
    c.fill(kInk.withAlpha(0.35));
    c.roundRect(6, 10, w - 12, h - 16, 34);
    c.fillLinear({0, double(h)}, {0, 0}, {{0, body.shade(0.12)}, {1, body.shade(-0.08)}}, true);
    c.stroke(kInk, 4);
    c.roundRect(18, 22, w - 36, h - 40, 24);
    c.stroke(body.shade(-0.25), 3);
    const double top = h - 30, rh = 70;
    // The notched ends are drawn before the ribbon. They reach 34 px inwards while the ribbon
    // starts at 26, so the 8 px overlap hides their straight edges and they seem to fold behind
    // it.
    c.poly({{0, top - rh + 10}, {34, top - rh}, {34, top}, {0, top - 10}, {16, top - rh / 2}});
    c.fillInk(ribbon.shade(-0.3), 3);
    // The conversions to double are needed: a plain int variable inside these braces would be a
    // narrowing conversion, which does not compile.
    c.poly({{double(w), top - rh + 10},
            {w - 34.0, top - rh},
            {w - 34.0, top},
            {double(w), top - 10},
            {w - 16.0, top - rh / 2}});
    c.fillInk(ribbon.shade(-0.3), 3);
    c.roundRect(26, top - rh, w - 52, rh, 12);
    c.fillLinear({0, top}, {0, top - rh}, {{0, ribbon.shade(0.2)}, {1, ribbon.shade(-0.1)}}, true);
    c.stroke(kInk, 3.5);
    c.roundRect(40, top - 24, w - 80, 14, 7);
    c.fill(kWhite.withAlpha(0.25));
    return c;
}

Canvas passBanner() {
    // Twinkles only: the stars on it are the ones the pass earned.
    Canvas c = bannerPanel(600, 300, Color::hex(0xfff3d6), Color::hex(0xff9f1c));
    drawTwinkle(c, 110, 70, 10, Color::hex(0xffc300));
    drawTwinkle(c, 490, 175, 9, Color::hex(0xffc300));
    drawTwinkle(c, 96, 182, 7, Color::hex(0xffc300));
    return c;
}

Canvas restartBanner() {
    Canvas c = bannerPanel(560, 230, Color::hex(0xe4e9f2), Color::hex(0x6c7a96));
    // A fallen orange flying off with its halo, as the player just saw.
    OrangeLook look;
    look.dead = 1;
    look.wilt = 1;
    look.blush = false;
    look.eyes = Eyes::Cross;
    look.mouth = Mouth::Flat;
    look.wings = 1;
    look.halo = 1;
    c.blit(orangeStanding(look, 0.9), 40, 16);
    return c;
}

Canvas newBestRibbon() {
    Canvas c(220, 60);
    const Color red = Color::hex(0xe63946);
    c.poly({{4, 8}, {26, 4}, {26, 44}, {4, 48}, {16, 28}});
    c.fillInk(red.shade(-0.3), 2.6);
    c.poly({{216, 8}, {194, 4}, {194, 44}, {216, 48}, {204, 28}});
    c.fillInk(red.shade(-0.3), 2.6);
    c.roundRect(18, 8, 184, 46, 10);
    c.fillLinear({0, 54}, {0, 8}, {{0, red.shade(0.2)}, {1, red.shade(-0.1)}}, true);
    c.stroke(kInk, 3);
    return c;
}

// The HUD's dark, see-through strip, `w` x `h` with corners of `radius`.
Canvas hudStrip(int w, int h, double radius) {
    Canvas c(w, h);
    c.roundRect(2, 2, w - 4, h - 4, radius);
    c.fill(Color::hex(0x1d2a44, 0.62), true);
    c.stroke(kInk.withAlpha(0.85), 3);
    return c;
}

// The frame and stormBarFill must be kept in step. The track spans x 72 to 446 and y 16 to 40, so
// the 370 x 20 fill placed at (74, 18) leaves a margin of 2 px all round.
Canvas stormBarFrame() {
    Canvas c = hudStrip(460, 56, 24);
    // The track the fill drains along: from x 74 to 444, 20 px high.
    c.roundRect(72, 16, 374, 24, 12);
    c.fill(Color::hex(0x0d1526, 0.8), true);
    c.stroke(kInk, 2.5);
    stormCloud(c, 38, 30, 0.36);
    return c;
}

Canvas stormBarFill() {
    Canvas c(370, 20);
    c.roundRect(1, 1, 368, 18, 9);
    // The gradient runs along the length of the bar, from red-orange at the left end to yellow at
    // the right end, so the colours are fixed to places in the picture.
    c.fillLinear(
        {0, 0}, {370, 0},
        {{0, Color::hex(0xff6b3d)}, {0.5, Color::hex(0xffb627)}, {1, Color::hex(0xffe066)}}, true);
    c.stroke(kInk.withAlpha(0.6), 1.5);
    c.roundRect(8, 11, 354, 5, 2.5);
    c.fill(kWhite.withAlpha(0.35));
    return c;
}

Canvas hudBar() {
    Canvas c = hudStrip(536, 60, 22);
    c.roundRect(10, 36, 516, 14, 7);
    c.fill(kWhite.withAlpha(0.08));
    return c;
}

Canvas panel(int w, int h) {
    Canvas c(w, h);
    c.roundRect(4, 2, w - 8, h - 8, 30);
    c.fill(kInk.withAlpha(0.4));
    c.roundRect(4, 8, w - 8, h - 12, 30);
    c.fillLinear({0, double(h)}, {0, 0}, {{0, Color::hex(0xfff8e8)}, {1, Color::hex(0xffe7bd)}},
                 true);
    c.stroke(kInk, 4);
    c.roundRect(16, 20, w - 32, h - 36, 22);
    c.stroke(Color::hex(0xffb347), 3);
    return c;
}

// The picture has one even colour up to its edges, so it can be stretched over any area without a
// visible pattern.
Canvas veil() {
    Canvas c(16, 16);
    c.rect(0, 0, 16, 16);
    c.fill(Color::hex(0x101828, 0.6));
    return c;
}

// The tips pictures' common scene: sky, grass, and a drawn orange.
Canvas tipsScene(const Color& top, const Color& low) {
    Canvas c(340, 250);
    c.roundRect(2, 2, 336, 246, 18);
    c.fillLinear({0, 250}, {0, 0}, {{0, top}, {1, low}}, true);
    c.stroke(kInk, 3);
    c.rect(4, 4, 332, 30);
    c.fill(Color::hex(0x6cc244));
    // The ground line at y 34 is the level on which the posts of both tips pictures stand.
    c.line(4, 34, 336, 34, kInk, 2.5);
    return c;
}

// An orange picture scaled by `scale` with its sprite's bottom-left corner at (x, y) (y up).
void paintOrange(Canvas& c, const OrangeLook& look, double x, double y, double scale) {
    Canvas o(OrangeArt::kWidth, OrangeArt::kHeight);
    OrangeArt::draw(o, look);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The canvas's transform is dropped, so (x, y) are plain picture pixels whatever is in force.
    // Cairo counts y downwards there, so the sprite's top edge is the height minus `y` minus the
    // scaled sprite height. The translation comes before the scale, otherwise the offset would be
    // scaled too.
    cairo_identity_matrix(cr);
    cairo_translate(cr, x, c.height() - y - OrangeArt::kHeight * scale);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, o.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Two stone posts the tips' crate lands on, over the orange between them.
void shelterPosts(Canvas& c) {
    // The posts cover x 136 to 154 and 186 to 204, with their tops at y 100. The gap of 32 px is
    // narrower than the 40 px crate, which therefore rests 4 px on both posts when centred at x
    // 170.
    for (double x : {136.0, 186.0}) {
        c.roundRect(x, 34, 18, 66, 3);
        c.fillInk(Color::hex(0xa3acb8), 2.4);
    }
}

Canvas tipsDrag() {
    // Page one: what is left of the row, the red line, an orange between two posts, the
    // cloud to come. The held crate, the finger and the guide lines move over it.
    Canvas c = tipsScene(Color::hex(0x8fd0ff), Color::hex(0xe3f6ff));
    for (int i = 0; i < 2; ++i) {
        double x = 26 + i * 34;
        c.roundRect(x - 13, 208, 26, 26, 5);
        c.fillInk(i == 0 ? Color::hex(0xa3acb8) : Color::hex(0xd4924e), 2.2);
    }
    // The dashes are 10 px long with gaps of 6 px, red at even and white at odd positions. The
    // last one ends at 6 + 20 * 16 + 10 = 336, just inside the frame.
    for (int i = 0; i < 21; ++i) {
        c.rect(6 + i * 16, 128, 10, 4);
        c.fill(i % 2 ? kWhite : Color::hex(0xff3b3b));
    }
    OrangeLook look;
    look.lookY = 1;
    look.eyeOpen = 1.15;
    paintOrange(c, look, 141.2, 30, 0.6);
    shelterPosts(c);
    stormCloud(c, 290, 200, 0.45);
    return c;
}

// The yellow guide lines under a held object 40 px wide, `length` px long.
Canvas guideLines(int length) {
    Canvas c(44, length);
    for (double x : {4.0, 40.0}) {
        // The dashes are laid from the top down, 8 px long with gaps of 4 px, and the last one is
        // cut off at the lower edge. A length of 77 ends with y = 5, where 5 - 8 is raised to 0; a
        // length of 143 ends with a full dash from 11 to 3.
        for (int y = length; y > 0; y -= 12) {
            const double bottom = std::max(0, y - 8);
            c.line(x, y, x, bottom, kInk.withAlpha(0.5), 4);
            c.line(x, y, x, bottom, Color::hex(0xffe600), 2);
        }
    }
    return c;
}

Canvas tipsStorm() {
    // Page two: the storm rains on the sheltered orange; the countdown left is the score;
    // a hatted orange shrugs the rain off.
    Canvas c = tipsScene(Color::hex(0xb5c7de), Color::hex(0xeaf2fb));
    OrangeLook calm;
    calm.eyes = Eyes::Happy;
    calm.mouth = Mouth::Grin;
    paintOrange(c, calm, 51.2, 30, 0.6);
    // The same shelter as on page one, 90 px further left. The orange at x 51.2 keeps its distance
    // of 28.8 px from the middle of the posts, and the crate sits on their tops at y 100.
    for (double x : {46.0, 96.0}) {
        c.roundRect(x, 34, 18, 66, 3);
        c.fillInk(Color::hex(0xa3acb8), 2.4);
    }
    c.roundRect(60, 100, 40, 40, 4);
    c.fillInk(Color::hex(0xd4924e), 3);
    c.line(66, 106, 94, 134, Color::hex(0xa8652e), 4);
    stormCloud(c, 80, 205, 0.5);
    // The lowest drops end at 160 - 12 = 148, which is 8 px above the crate's top at 140, so the
    // rain visibly stops before the orange.
    for (int i = 0; i < 4; ++i) {
        double x = 52 + i * 18, y = 160 + (i % 2) * 10;
        c.line(x, y, x - 2, y - 12, Color::hex(0x3fb6ff), 3.5);
    }
    // The countdown in the corner: what is left of it when the storm has passed.
    c.roundRect(196, 160, 120, 62, 16);
    c.fill(Color::hex(0x1d2a44, 0.85), true);
    c.stroke(kInk, 3);
    c.text("TIME", 256, 208, 14, kWhite);
    c.text("45", 256, 180, 30, Color::hex(0xffe066), kInk, 3);
    OrangeLook hatted;
    hatted.dy = 12;
    hatted.helmet = 0;
    hatted.eyes = Eyes::Happy;
    hatted.mouth = Mouth::Grin;
    paintOrange(c, hatted, 228, 30, 0.62);
    // Drops glancing off the helmet.
    for (int i = 0; i < 3; ++i) {
        double x = 240 + i * 18, y = 116 - (i % 2) * 6;
        c.line(x, y, x + (i - 1) * 5, y + 10, Color::hex(0x3fb6ff), 3.5);
    }
    return c;
}

Canvas hand() {
    Canvas c(64, 64);
    // A cartoon pointing hand, finger up-left.
    c.save();
    c.translate(34, 26);
    c.rotate(20);
    // The parts overlap, so their order matters: the palm covers the lower end of the finger, the
    // three folded fingers lie on the palm, and the cuff closes its lower edge.
    c.roundRect(-5, 6, 10, 30, 5);
    c.fillInk(kWhite, 3);
    c.roundRect(-14, -18, 30, 28, 10);
    c.fillInk(kWhite, 3);
    for (int i = 0; i < 3; ++i) {
        c.roundRect(4 - i * 0.5, 2 - i * 8, 14, 8, 4);
        c.fillInk(kWhite, 2.4);
    }
    c.roundRect(-12, -22, 26, 8, 3);
    c.fillInk(Color::hex(0x3a86ff), 2.4);
    c.restore();
    return c;
}

Canvas arrowDown() {
    Canvas c(48, 56);
    c.poly({{14, 54}, {34, 54}, {34, 28}, {46, 28}, {24, 3}, {2, 28}, {14, 28}});
    c.fillLinear({0, 54}, {0, 0}, {{0, Color::hex(0xffe066)}, {1, Color::hex(0xff8c00)}}, true);
    c.stroke(kInk, 3);
    return c;
}

Canvas crateSmall() {
    Canvas c(40, 40);
    // The inset of 1.5 is half the 3 px outline, so the outline fills the 40 px picture to its
    // edge without being cut off.
    c.roundRect(1.5, 1.5, 37, 37, 4);
    c.fillInk(Color::hex(0xd4924e), 3);
    c.rect(7, 7, 26, 26);
    c.stroke(Color::hex(0xa8652e), 2);
    c.line(8, 8, 32, 32, Color::hex(0xa8652e), 4);
    return c;
}

}  // namespace

// The keys are the pictures' paths, and the pictures do not depend on each other, so the order
// here is free. Some sizes do depend on each other: the frame and fill of the storm bar, the star
// and its slot, and the level icon and its lock.
void UiArt::addAll(PictureMap& out) {
    const Color green = Color::hex(0x4cc35a), orange = Color::hex(0xff9f1c),
                blue = Color::hex(0x3a9bff), purple = Color::hex(0x9b5de5),
                red = Color::hex(0xff5a5f);
    // Home screen.
    out.emplace("Game/HomeScene/HomeBG.png", homeBackground());
    out.emplace("Game/HomeScene/Title.png", title());
    addButton(out, "Game/HomeScene/Play", 240, 120, 40, green, iconPlay);
    addButton(out, "Game/HomeScene/Feedback", 96, 96, 40, blue, iconMail);
    addButton(out, "Game/HomeScene/Rate", 96, 96, 40, purple, iconStar);
    const Color teal = Color::hex(0x20b2aa);
    // The returned function has to copy `on`, because the parameter is gone by the time addButton
    // calls the icon.
    auto soundIcon = [](bool on) {
        return [on](Canvas& c, double x, double y, double s) { iconSound(c, x, y, s, on); };
    };
    // The sound toggle: the game swaps SoundOn* and SoundOff* on the same button.
    addButton(out, "Game/HomeScene/SoundOn", 96, 96, 40, teal, soundIcon(true));
    addButton(out, "Game/HomeScene/SoundOff", 96, 96, 40, teal, soundIcon(false));
    // Level selection.
    out.emplace("Game/SelectScene/BG.png", selectBackground());
    out.emplace("Game/SelectScene/LevelIcon1.png", levelIcon(Color::hex(0xf76707)));
    out.emplace("Game/SelectScene/LevelIcon2.png", levelIcon(Color::hex(0x2f9e44)));
    out.emplace("Game/SelectScene/Lock.png", lockCover());
    out.emplace("Game/SelectScene/Passed.png", passedBadge());
    out.emplace("Game/SelectScene/Star.png", starPicture(24, true));
    out.emplace("Game/SelectScene/StarSlot.png", starPicture(24, false));
    // iconArrow takes a direction that the Icon type does not have, so a small function fixes it
    // here: 1 for the next page and -1 for the previous one.
    addButton(out, "Game/SelectScene/Next", 96, 96, 40, orange,
              [](Canvas& c, double x, double y, double s) { iconArrow(c, x, y, s, 1); });
    addButton(out, "Game/SelectScene/Previous", 96, 96, 40, orange,
              [](Canvas& c, double x, double y, double s) { iconArrow(c, x, y, s, -1); });
    addButton(out, "Game/SelectScene/Home", 88, 88, 36, blue, iconHome);
    // In-game interface.
    out.emplace("Game/GameScene/GameSceneUI/HudBar.png", hudBar());
    addButton(out, "Game/GameScene/GameSceneUI/Home", 60, 60, 22, blue, iconHome);
    addButton(out, "Game/GameScene/GameSceneUI/Replay", 60, 60, 22, orange, iconReplay);
    addButton(out, "Game/GameScene/GameSceneUI/Hat", 60, 60, 22, red, iconHelmet);
    addButton(out, "Game/GameScene/GameSceneUI/Help", 60, 60, 22, purple, iconHelp);
    addButton(out, "Game/GameScene/GameSceneUI/Hint", 60, 60, 22, Color::hex(0xf2a200), iconHint);
    out.emplace("Game/GameScene/GameSceneUI/PassBanner.png", passBanner());
    out.emplace("Game/GameScene/GameSceneUI/RestartBanner.png", restartBanner());
    out.emplace("Game/GameScene/GameSceneUI/NewBest.png", newBestRibbon());
    out.emplace("Game/GameScene/GameSceneUI/Star.png", starPicture(54, true));
    out.emplace("Game/GameScene/GameSceneUI/StarSlot.png", starPicture(54, false));
    out.emplace("Game/GameScene/GameSceneUI/StormBar.png", stormBarFrame());
    out.emplace("Game/GameScene/GameSceneUI/StormBarFill.png", stormBarFill());
    addButton(out, "Game/GameScene/GameSceneUI/SoundOn", 60, 60, 22, teal, soundIcon(true));
    addButton(out, "Game/GameScene/GameSceneUI/SoundOff", 60, 60, 22, teal, soundIcon(false));
    // Tips overlay of the first level.
    out.emplace("Game/GameScene/Tips/Veil.png", veil());
    out.emplace("Game/GameScene/Tips/Panel.png", panel(800, 460));
    out.emplace("Game/GameScene/Tips/DragAndDrop.png", tipsDrag());
    out.emplace("Game/GameScene/Tips/Storm.png", tipsStorm());
    out.emplace("Game/GameScene/Tips/Guides.png", guideLines(143));
    out.emplace("Game/GameScene/Tips/GuidesShort.png", guideLines(77));
    out.emplace("Game/GameScene/Tips/Hand.png", hand());
    out.emplace("Game/GameScene/Tips/Arrow.png", arrowDown());
    out.emplace("Game/GameScene/Tips/Crate.png", crateSmall());
    // The arrow is drawn a tenth larger than usual. On this 180 x 80 button the size is min(174,
    // 71) = 71, which becomes 78.1.
    addButton(out, "Game/GameScene/Tips/Go", 180, 80, 30, green,
              [](Canvas& c, double x, double y, double s) { iconArrow(c, x, y, s * 1.1, 1); });
}

}  // namespace assetgen
