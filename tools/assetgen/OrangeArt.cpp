// OrangeArt: the orange's body, face and props, and the frame-by-frame poses of
// each animation. Frames played while the game moves the picture down (pain
// -17 px, the player's hat -12 px, the win after its start -15 px) draw the
// body as much higher, so on screen it stays on its physics circle.
#include "OrangeArt.h"

#include "ArtUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace assetgen {
namespace {

// Turns OrangeLook records into pictures. addFrames builds one list of numbered looks and draws
// from it both the body frames and the hats worn in them, so a changed pose moves body and hat
// together. applyPose is the transform the two share. The part helpers work in body coordinates,
// with (0, 0) at the centre of the circle and y pointing up, and draw calls them back to front
// because later parts cover earlier ones. No state is kept between pictures.
constexpr double R = OrangeArt::kRadius;

const Color kPeelHi = Color::hex(0xffd36e);
const Color kPeel = Color::hex(0xffa01c);
const Color kPeelEdge = Color::hex(0xee6c0a);
const Color kDeadHi = Color::hex(0xdccfbf);
const Color kDead = Color::hex(0xb9a893);
const Color kDeadEdge = Color::hex(0x8f7d6b);
const Color kPupil = Color::hex(0x2b1d1a);
const Color kMouth = Color::hex(0x8c2a1c);
const Color kTongue = Color::hex(0xff7b86);
const Color kLeaf = Color::hex(0x67c23a);
const Color kLeafDead = Color::hex(0x8e7447);
const Color kWhite = Color::hex(0xffffff);
const Color kHelmet = Color::hex(0x2f86f0);
const Color kGold = Color::hex(0xffd23f);

// Draws a four-pointed star. Both control points of each side sit near the centre (1.2 units out
// on each axis for r = 10), which pulls the sides inwards and leaves thin points.
void sparkle(Canvas& c, double x, double y, double r, const Color& col) {
    c.newPath();
    c.moveTo(x, y + r);
    c.curveTo(x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x + r, y);
    c.curveTo(x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x, y - r);
    c.curveTo(x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x - r, y);
    c.curveTo(x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x, y + r);
    c.closePath();
    c.fill(col);
}

void drawWing(Canvas& c, double side, const OrangeLook& k) {
    c.save();
    c.translate(side * 24, 12);
    c.scale(side * k.wings, k.wings);
    c.rotate(k.flap);
    c.blob({{0, -4}, {9, -6}, {19, -7}, {27, -3}, {29, 3}, {25, 8}, {16, 11}, {6, 9}});
    c.fillLinear({0, -6}, {0, 12}, {{0, Color::hex(0xd8ecff)}, {1, kWhite}}, true);
    c.stroke(kInk, 2.2);
    for (int i = 0; i < 3; ++i) {
        double x = 11 + i * 6;
        c.newPath();
        c.moveTo(x, -5 + i);
        c.curveTo(x + 2, -1, x + 2, 2, x - 1, 5);
        c.stroke(Color::hex(0x9cc3e6), 1.4);
    }
    c.restore();
}

// Angles are in degrees: 0 hangs straight down, 90 points outwards, 180 straight up. At 150 the
// hand is 7.5 units out and 13 up from the shoulder. side mirrors the x offset, so equal angles
// give symmetric arms.
void drawArm(Canvas& c, double side, double angle) {
    double a = rad(angle);
    double x0 = side * 29, y0 = 0;
    double x1 = x0 + side * 15 * std::sin(a), y1 = y0 - 15 * std::cos(a);
    // The wider ink line goes first and the brown one on top, which leaves an outline of 1.75
    // units along both sides.
    c.line(x0, y0, x1, y1, kInk, 7.5);
    c.line(x0, y0, x1, y1, Color::hex(0x7a4a26), 4);
    c.circle(x1, y1, 4.6);
    c.fillInk(kWhite, 2);
}

void drawLeaf(Canvas& c, const OrangeLook& k) {
    c.save();
    // The stem starts 3 units inside the circle. The body is painted later and hides its foot.
    c.translate(1, R - 3);
    c.roundRect(-2.5, 0, 5, 9, 2);
    c.fillInk(Color::hex(0x7a4a26).mix(kLeafDead, k.wilt * 0.5), 2);
    c.translate(1, 7);
    // The resting angle is -20. Full wilt adds -45, and the resulting -65 folds the leaf down over
    // the side of the head.
    c.rotate(-20 + k.leaf - k.wilt * 45);
    c.newPath();
    c.moveTo(0, 0);
    c.curveTo(4, 9, 13, 10, 19, 7);
    c.curveTo(15, 0, 7, -3, 0, 0);
    c.closePath();
    c.fillInk(kLeaf.mix(kLeafDead, k.wilt), 2.2);
    c.newPath();
    c.moveTo(2, 1);
    c.curveTo(7, 4, 12, 5, 16, 6);
    c.stroke(kLeaf.mix(kLeafDead, k.wilt).shade(-0.3), 1.2);
    c.restore();
}

// The special eye shapes return from their cases; Eyes::Open leaves the switch and is drawn below
// it, where eyeOpen, pupil, lookX and lookY take effect.
void drawEye(Canvas& c, double side, const OrangeLook& k) {
    const double ex = side * 13, ey = 7;
    switch (k.eyes) {
        case Eyes::Happy:
            c.newPath();
            c.moveTo(ex - 7, ey - 3);
            c.curveTo(ex - 4, ey + 6, ex + 4, ey + 6, ex + 7, ey - 3);
            c.stroke(kInk, 3.2);
            return;
        case Eyes::Wince:
            c.poly({{ex - side * 6, ey + 5}, {ex + side * 5, ey}, {ex - side * 6, ey - 5}}, false);
            c.stroke(kInk, 3.2);
            return;
        case Eyes::Cross:
            c.line(ex - 5, ey - 5, ex + 5, ey + 5, kInk, 3.2);
            c.line(ex - 5, ey + 5, ex + 5, ey - 5, kInk, 3.2);
            return;
        case Eyes::Dizzy: {
            c.newPath();
            for (int i = 0; i <= 40; ++i) {
                double t = i / 40.0;
                // A spiral of 2.6 turns whose radius grows from 0.8 to 7.6. side reverses both the
                // start angle and the winding, so the two eyes mirror each other.
                double a = rad(k.dizzyTurn * side) + t * 2.6 * 2 * kPi * side;
                double r = 0.8 + 6.8 * t;
                double x = ex + r * std::cos(a), y = ey + r * std::sin(a);
                i == 0 ? c.moveTo(x, y) : c.lineTo(x, y);
            }
            c.stroke(kInk, 2.2);
            return;
        }
        case Eyes::Open:
            break;
    }
    // A nearly shut eye becomes a lid line. At the 0.05 used for blinks the ellipse would be 0.51
    // high, and the clip inset by 1 below would get a negative radius.
    if (k.eyeOpen < 0.2) {
        c.newPath();
        c.moveTo(ex - 7, ey);
        c.curveTo(ex - 3, ey - 4, ex + 3, ey - 4, ex + 7, ey);
        c.stroke(kInk, 3);
        return;
    }
    const double rx = 8.2, ry = 10.2 * std::min(k.eyeOpen, 1.3);
    c.ellipse(ex, ey, rx, ry);
    c.fillInk(kWhite, 2.4);
    c.save();
    // The clip is 1 unit smaller than the white so that the pupil stays off the outline. It does
    // cut: with lookX = 1 the pupil reaches 3.6 + 5.2 = 8.8 units sideways, past the clip's 7.2.
    c.ellipse(ex, ey, rx - 1, ry - 1);
    c.clip();
    const double px = ex + k.lookX * 3.6, py = ey - 1 + k.lookY * 4.2;
    const double pr = 5.2 * k.pupil;
    c.circle(px, py, pr);
    c.fill(kPupil);
    // The lower limits keep the glints visible on a shrunken pupil. With pupil = 0.5 the radius is
    // 2.6 and 0.38 of it is 0.99, so 1.2 is used.
    c.circle(px - pr * 0.35, py + pr * 0.4, std::max(1.2, pr * 0.38));
    c.fill(kWhite);
    c.circle(px + pr * 0.4, py - pr * 0.35, std::max(0.6, pr * 0.16));
    c.fill(kWhite);
    c.restore();
}

// Worried brows are straight and higher at the nose (23.5) than outside (19.5). Any value other
// than None and Worried gets the raised arch.
void drawBrows(Canvas& c, const OrangeLook& k) {
    if (k.brows == Brows::None) return;
    for (double s : {-1.0, 1.0}) {
        if (k.brows == Brows::Worried)
            c.line(s * 20, 19.5, s * 8, 23.5, kInk, 2.6);
        else {
            c.newPath();
            c.moveTo(s * 19, 21);
            c.curveTo(s * 16, 25, s * 10, 25, s * 7, 22);
            c.stroke(kInk, 2.6);
        }
    }
}

// mouthOpen is read by Grin, Open, Oh and Chatter; the other shapes ignore it, so a pose may leave
// it at any value for them.
void drawMouth(Canvas& c, const OrangeLook& k) {
    const double o = k.mouthOpen;
    switch (k.mouth) {
        case Mouth::Smile:
            c.newPath();
            c.moveTo(-9, -9);
            c.curveTo(-5, -15.5, 5, -15.5, 9, -9);
            c.stroke(kInk, 2.8);
            return;
        case Mouth::Grin:
        case Mouth::Open: {
            double w = k.mouth == Mouth::Grin ? 12.5 : 8.5;
            // mouthOpen changes the depth and not the width. The curve goes three quarters of the
            // way to its control points, so a full grin with d = 14 is about 13 units deep.
            double d = (k.mouth == Mouth::Grin ? 14 : 9) * o;
            c.newPath();
            c.moveTo(-w, -7.5);
            c.lineTo(w, -7.5);
            c.curveTo(w * 0.9, -7.5 - d * 1.25, -w * 0.9, -7.5 - d * 1.25, -w, -7.5);
            c.closePath();
            c.fill(kMouth, true);
            c.save();
            c.clip();
            c.ellipse(0, -7.5 - d, w * 0.62, d * 0.45 + 1);
            c.fill(kTongue);
            c.rect(-w, -10, 2 * w, 2.5);
            c.fill(kWhite);
            c.restore();
            // The outline is laid down again after the tongue and teeth, so its ink covers their
            // cut edges.
            c.newPath();
            c.moveTo(-w, -7.5);
            c.lineTo(w, -7.5);
            c.curveTo(w * 0.9, -7.5 - d * 1.25, -w * 0.9, -7.5 - d * 1.25, -w, -7.5);
            c.closePath();
            c.stroke(kInk, 2.5);
            return;
        }
        case Mouth::Oh:
            // The added 0.8 keeps a small round mouth even when mouthOpen is 0.
            c.ellipse(0, -13, 4.2 * o + 0.8, 5.4 * o + 0.8);
            c.fill(kMouth, true);
            c.stroke(kInk, 2.4);
            return;
        case Mouth::Chatter: {
            // The teeth open around a fixed middle at -13. The fear loop switches between 0.2 and
            // 1, which gives heights of 4.8 and 8.
            double h = 4 + 4 * o;
            c.roundRect(-9, -13 - h / 2, 18, h, 2.5);
            c.fill(kWhite, true);
            c.stroke(kInk, 2.2);
            c.line(-8, -13, 8, -13, kInk, 1.3);
            for (double x : {-4.5, 0.0, 4.5}) c.line(x, -13 - h / 2, x, -13 + h / 2, kInk, 1.1);
            return;
        }
        case Mouth::Frown:
            c.newPath();
            c.moveTo(-8, -16);
            c.curveTo(-4, -10.5, 4, -10.5, 8, -16);
            c.stroke(kInk, 2.8);
            return;
        case Mouth::Wince:
            c.poly({{-10, -13}, {-6, -10}, {-2, -14}, {2, -10}, {6, -14}, {10, -11}}, false);
            c.stroke(kInk, 2.6);
            return;
        case Mouth::Tongue:
            c.newPath();
            c.moveTo(1, -12.5);
            c.lineTo(1, -17);
            c.curveTo(1, -22, 9, -22, 9, -17);
            c.lineTo(9, -12.5);
            c.fillInk(kTongue, 2);
            c.line(-8, -12.5, 9, -12.5, kInk, 2.8);
            return;
        case Mouth::Flat:
            c.line(-6, -13, 6, -13, kInk, 2.8);
            return;
    }
}

// The tip points up at (0, 6) and the round end hangs below. The transform is saved and restored,
// so the position is relative to the body and the drop tilts and squashes with it.
void drawDrop(Canvas& c, double x, double y, double s) {
    c.save();
    c.translate(x, y);
    c.scale(s, s);
    c.newPath();
    c.moveTo(0, 6);
    c.curveTo(1.5, 2.5, 4, 0, 4, -2.5);
    c.curveTo(4, -5.5, -4, -5.5, -4, -2.5);
    c.curveTo(-4, 0, -1.5, 2.5, 0, 6);
    c.closePath();
    c.fillInk(Color::hex(0x8fd8ff), 1.6);
    c.circle(-1.4, -2.4, 1.1);
    c.fill(kWhite);
    c.restore();
}

// lift is the height above the worn position: 0 sits on the head with the rim at y = 17. The rim
// is drawn after the dome and stripe to cover their lower edges, and the star comes last.
void drawHelmet(Canvas& c, double lift) {
    const double y0 = 17 + lift;
    c.newPath();
    c.moveTo(-34, y0);
    c.curveTo(-34, y0 + 31, 34, y0 + 31, 34, y0);
    c.closePath();
    c.fillLinear({0, y0 + 24}, {0, y0}, {{0, kHelmet.shade(0.35)}, {1, kHelmet.shade(-0.15)}},
                 true);
    c.stroke(kInk, 3);
    c.save();
    c.newPath();
    c.moveTo(-34, y0);
    c.curveTo(-34, y0 + 31, 34, y0 + 31, 34, y0);
    c.closePath();
    c.clip();
    // The stripe is taller than the dome on purpose and the clip rounds its top. The dome peaks
    // three quarters of 31 above y0, about 23.2, so its two edge lines stop at 22.5.
    c.rect(-5, y0, 10, 30);
    c.fill(kWhite.withAlpha(0.9));
    c.restore();
    c.line(-5, y0 + 1, -5, y0 + 22.5, kInk, 1.4);
    c.line(5, y0 + 1, 5, y0 + 22.5, kInk, 1.4);
    c.ellipse(-17, y0 + 15, 7, 3.6);
    c.fill(kWhite.withAlpha(0.55));
    c.roundRect(-42, y0 - 4, 84, 8, 4);
    c.fillInk(kHelmet.shade(-0.25), 2.6);
    c.roundRect(-36, y0 - 1.5, 30, 2.4, 1.2);
    c.fill(kWhite.withAlpha(0.45));
    drawStar(c, -20, y0 + 10, 5.5, kGold, 1.6);
}

}  // namespace

// The calls act on a point in reverse order: turn about the body centre, then squash along the
// upright axes, then move to the frame. Scaling happens around (0, -R), the lowest point of the
// circle, so a squashed orange stays on the ground. With sy = 0.84 the top sinks by 0.32 R and the
// bottom does not move.
void OrangeArt::applyPose(Canvas& c, const OrangeLook& k) {
    c.translate(kAnchorX + k.dx, kAnchorY + k.dy);
    c.translate(0, -R);
    c.scale(k.sx, k.sy);
    c.translate(0, R);
    c.rotate(k.rot);
}

// The picture is drawn opaque into a layer that is faded once at the end. Fading the parts one by
// one would let the wings and outlines show through the body.
void OrangeArt::draw(Canvas& c, const OrangeLook& k) {
    c.beginLayer();
    c.save();
    applyPose(c, k);

    if (k.wings > 0) {
        drawWing(c, -1, k);
        drawWing(c, 1, k);
    }
    if (k.arms) {
        drawArm(c, -1, k.armL);
        drawArm(c, 1, k.armR);
    }
    // A negative helmet value means none is worn. From a lift of 14 the leaf still fits under the
    // falling helmet; lower down it would stick through, so in the helmet frames it shows at 15
    // and is gone at 8.
    const bool leafUnderHelmet = k.helmet >= 0 && k.helmet < 14;
    if (!leafUnderHelmet) drawLeaf(c, k);

    const Color hi = kPeelHi.mix(kDeadHi, k.dead);
    const Color mid = kPeel.mix(kDead, k.dead);
    const Color edge = kPeelEdge.mix(kDeadEdge, k.dead);
    c.circle(0, 0, R);
    c.fillRadial({-13, 15}, 2, {0, 0}, R + 5, {{0, hi}, {0.55, mid}, {1, edge}}, true);
    c.save();
    c.clip();
    // Shade on the lower right, then the peel's pores.
    c.newPath();
    // Under the even-odd rule the area inside both circles counts twice and stays empty. The
    // second circle is shifted up and left, so a crescent remains at the lower right; the clip
    // removes what falls outside the body.
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.arc(0, 0, R + 2, 0, 360);
    c.closePath();
    c.arc(-5, 6, R, 0, 360);
    c.closePath();
    c.fill(edge.shade(-0.2).withAlpha(0.35));
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    static const Pt pores[] = {{-22, -18}, {-8, -26}, {14, -24}, {26, -10}, {28, 14},   {18, 27},
                               {-27, 4},   {-30, -8}, {4, -31},  {31, -2},  {-14, -31}, {22, -22}};
    for (const Pt& p : pores) {
        c.circle(p.x, p.y, 1.15);
        c.fill(edge.shade(-0.1).withAlpha(0.45));
    }
    c.restore();
    c.stroke(kInk, 3);
    c.save();
    c.translate(-15, 20);
    c.rotate(35);
    c.ellipse(0, 0, 11, 6);
    c.fill(kWhite.withAlpha(0.55));
    c.restore();
    c.circle(-26, 7, 2.6);
    c.fill(kWhite.withAlpha(0.45));

    if (k.blush && k.dead < 0.5) {
        for (double s : {-1.0, 1.0}) {
            c.ellipse(s * 23, -4, 6, 3.4);
            c.fill(Color::hex(0xff5f6d, 0.42));
        }
    }
    drawEye(c, -1, k);
    drawEye(c, 1, k);
    drawBrows(c, k);
    drawMouth(c, k);
    if (k.tear) drawDrop(c, -20, -4, 1.0);
    // The drop slides from y = 24 to y = 10 as sweatDrop goes from 0 to 1.
    if (k.sweat) drawDrop(c, 27, 24 - 14 * k.sweatDrop, 1.15);
    if (k.helmet >= 0) drawHelmet(c, k.helmet);
    if (k.halo > 0) {
        c.ellipse(0, R + 13 + k.haloBob, 16, 4.6);
        c.stroke(kInk.withAlpha(k.halo), 7.5);
        c.ellipse(0, R + 13 + k.haloBob, 16, 4.6);
        c.stroke(kGold.withAlpha(k.halo), 4);
    }
    // The value is the angle of the first star in degrees, and a negative one turns them off. The
    // three stars sit 120 degrees apart on an ellipse 22 wide and 6 high, so they seem to circle
    // the head.
    if (k.stars >= 0) {
        for (int i = 0; i < 3; ++i) {
            double a = rad(k.stars + i * 120);
            drawStar(c, 22 * std::cos(a), R + 4 + 6 * std::sin(a), 5.2, kGold, 1.5);
        }
    }
    c.restore();

    // The pose transform is gone here, so the shiver marks add dx and dy themselves. They follow
    // the body sideways and up but neither turn nor squash with it.
    if (k.shiver > 0) {
        for (double s : {-1.0, 1.0}) {
            for (double y : {-8.0, 8.0}) {
                c.newPath();
                double x = kAnchorX + k.dx + s * 43;
                c.moveTo(x, kAnchorY + k.dy + y - 6);
                c.curveTo(x + s * 2.5, kAnchorY + k.dy + y - 2, x + s * 2.5,
                          kAnchorY + k.dy + y + 2, x, kAnchorY + k.dy + y + 6);
                c.stroke(kInk.withAlpha(0.7 * k.shiver), 2);
            }
        }
    }
    // The sparkles have fixed places in the frame and ignore the pose. Each runs the same cycle
    // shifted by 0.37 and grows and shrinks as a half sine. At sparkle = 0.1 the first has radius
    // 1.9 and the second is near its full 6. Negative means none.
    if (k.sparkle >= 0) {
        static const Pt spots[] = {{12, 96}, {86, 90}, {8, 40}, {88, 30}, {30, 104}};
        for (int i = 0; i < 5; ++i) {
            double t = std::fmod(k.sparkle + i * 0.37, 1.0);
            double r = 6 * std::sin(t * kPi);
            if (r > 0.5) sparkle(c, spots[i].x, spots[i].y, r, Color::hex(0xfff3a0));
        }
    }
    c.endLayer(k.alpha);
}

Pt OrangeArt::hatCentre(int n) {
    // The game puts hate1 and hate2 at 0.8 of the picture height, hate3 at 0.65.
    return {kWidth * 0.5, kHeight * (n == 3 ? 0.65 : 0.8)};
}

// Gives each hat its own small canvas for the standing orange. The middle of that canvas is the
// point hatCentre returns, so the sizes here can change without moving the hat on the head, as
// long as the drawing still fits.
Canvas OrangeArt::hat(int n) {
    const int w = n == 1 ? 56 : n == 2 ? 66 : 52;
    const int h = n == 1 ? 50 : n == 2 ? 50 : 60;
    Canvas c(w, h);
    Pt centre = hatCentre(n);
    // Drawn in the orange canvas's coordinates, so it sits on the head.
    c.translate(w / 2.0 - centre.x, h / 2.0 - centre.y);
    drawHat(c, n);
    return c;
}

// Selects the fear and win animations, 43 frames in total, so addFrames writes 129 posed hat
// pictures. 30 is left out because no pose has that number. A new animation that should show a hat
// must be added here.
bool OrangeArt::hasHatPose(int frame) {
    return (frame >= 19 && frame <= 29) || (frame >= 31 && frame <= 35) ||
           (frame >= 70 && frame <= 96);
}

void OrangeArt::drawHatInPose(Canvas& c, int n, const OrangeLook& look) {
    // The hat turns, squashes and hops with the body: the body's transform, then
    // back to the standing pose's coordinates, where drawHat puts it on the head.
    c.beginLayer();
    c.save();
    applyPose(c, look);
    // applyPose has put the origin at the body centre, while drawHat counts from the frame's
    // corner. Taking the anchor off again makes both agree; in a neutral pose the two moves
    // cancel.
    c.translate(-kAnchorX, -kAnchorY);
    drawHat(c, n);
    c.restore();
    c.endLayer(look.alpha);
}

Canvas OrangeArt::hatInPose(int n, const OrangeLook& look) {
    // A spinning hat sticks out of the orange's frame: measure it on a roomy canvas, then
    // draw it on one just large enough, with the orange frame's centre in the middle.
    const int probe = 256;
    Canvas roomy(probe, probe);
    roomy.translate((probe - kWidth) / 2.0, (probe - kHeight) / 2.0);
    drawHatInPose(roomy, n, look);
    const Pt reach = roomy.inkReach();
    // The reach is counted from the middle, hence the doubling, and the extra 1 leaves a margin:
    // 60.2 gives ceil(61.2) = 62 and a width of 124. The result is never smaller than the orange's
    // own frame.
    const int w = std::max(kWidth, 2 * int(std::ceil(reach.x + 1)));
    const int h = std::max(kHeight, 2 * int(std::ceil(reach.y + 1)));
    Canvas c(w, h);
    c.translate((w - kWidth) / 2.0, (h - kHeight) / 2.0);
    drawHatInPose(c, n, look);
    return c;
}

// Draws in the coordinates of the orange's frame, with top at the crown of the head. It moves and
// may turn the transform without restoring it, so a caller that goes on drawing must save first.
// Any n other than 1 and 2 gives the crown.
void OrangeArt::drawHat(Canvas& c, int n) {
    const double cx = kAnchorX, top = kAnchorY + R;
    if (n == 1) {
        c.translate(cx, top - 7);
        c.rotate(-8);
        c.roundRect(-13, 0, 26, 28, 3);
        c.fillLinear(
            {-13, 0}, {13, 0},
            {{0, Color::hex(0x4a4458)}, {0.35, Color::hex(0x5d5670)}, {1, Color::hex(0x2c2836)}},
            true);
        c.stroke(kInk, 2.6);
        c.rect(-13, 2, 26, 7);
        c.fillInk(Color::hex(0xe63946), 2);
        c.roundRect(4, 3, 6, 5, 1.5);
        c.fillInk(kGold, 1.4);
        c.ellipse(0, 28, 13, 3.4);
        c.fillInk(Color::hex(0x6b6380), 2.2);
        c.roundRect(-9, 11, 3.2, 14, 1.6);
        c.fill(kWhite.withAlpha(0.3));
        // The brim comes after the crown of the hat and covers its lower edge.
        c.ellipse(0, 0, 24, 4.8);
        c.fillInk(Color::hex(0x3a3546), 2.6);
        c.ellipse(-8, 1, 9, 1.3);
        c.fill(kWhite.withAlpha(0.25));
    } else if (n == 2) {
        c.translate(cx, top);
        const Color red = Color::hex(0xe8434f);
        c.newPath();
        c.moveTo(-32, -13);
        c.curveTo(-32, 12, 32, 12, 32, -13);
        c.closePath();
        c.fillLinear({0, 8}, {0, -13}, {{0, red.shade(0.2)}, {1, red.shade(-0.1)}}, true);
        c.stroke(kInk, 2.6);
        c.save();
        c.newPath();
        c.moveTo(-32, -13);
        c.curveTo(-32, 12, 32, 12, 32, -13);
        c.closePath();
        c.clip();
        c.rect(-40, -6, 80, 5);
        c.fill(kWhite);
        c.restore();
        c.newPath();
        c.moveTo(-34, -9);
        c.curveTo(-20, -5, 20, -5, 34, -9);
        c.lineTo(34, -18);
        c.curveTo(20, -14.5, -20, -14.5, -34, -18);
        c.closePath();
        c.fillInk(Color::hex(0xf4f1e8), 2.4);
        for (int i = -6; i <= 6; ++i) {
            double x = i * 5;
            // The ribs follow the bend of the cuff: their base is at -13.3 in the middle and about
            // -15.8 at x = 30.
            double y = -16.5 + 3.2 * (1 - (x * x) / (34.0 * 34.0));
            c.line(x, y + 1.2, x, y + 7.2, Color::hex(0xc9c2b0), 1.3);
        }
        c.circle(3, 12, 7);
        c.fillInk(kWhite, 2.4);
        c.circle(1, 14, 2.4);
        c.fill(Color::hex(0xe9e6f0));
        c.ellipse(-14, 2, 6, 2.6);
        c.fill(kWhite.withAlpha(0.35));
    } else {
        c.translate(cx, top - 7);
        c.rotate(6);
        std::vector<Pt> crown = {{-18, 0}, {-18, 14}, {-11, 8}, {-6, 21}, {0, 10},
                                 {6, 21},  {11, 8},   {18, 14}, {18, 0}};
        c.poly(crown);
        c.fillLinear({0, 21}, {0, 0}, {{0, Color::hex(0xffe27a)}, {1, Color::hex(0xf2a200)}}, true);
        c.stroke(kInk, 2.4);
        c.rect(-18, 0, 36, 6);
        c.fillInk(Color::hex(0xf5b300), 2);
        c.circle(0, 3, 2.4);
        c.fillInk(Color::hex(0xe63946), 1.2);
        c.circle(-10, 3, 1.8);
        c.fillInk(Color::hex(0x3a86ff), 1.1);
        c.circle(10, 3, 1.8);
        c.fillInk(Color::hex(0x3a86ff), 1.1);
        for (Pt p : {Pt{-18, 14}, Pt{-6, 21}, Pt{6, 21}, Pt{18, 14}}) {
            c.circle(p.x, p.y, 2.3);
            c.fillInk(Color::hex(0xfff1b0), 1.3);
        }
        c.poly({{-14, 7}, {-12, 7}, {-8, 17}, {-10, 17}});
        c.fill(kWhite.withAlpha(0.45));
    }
}

// Collects 114 looks first and draws afterwards, because the hats need the same looks again. The
// numbers run from 1 to 116 without 30 and 59. Each look starts as a copy of base, so a field set
// for one frame does not carry over to the next.
void OrangeArt::addFrames(FrameSet& out) {
    std::vector<std::pair<int, OrangeLook>> poses;
    auto put = [&](int n, const OrangeLook& k) { poses.emplace_back(n, k); };
    const OrangeLook base;

    // Idle A (1-9): a slow breath with one blink; frame 1 is the standing pose.
    const double blinkA[] = {1, 1, 1, 0.55, 0.05, 0.55, 1, 1, 1};
    for (int i = 0; i < 9; ++i) {
        OrangeLook k = base;
        k.eyeOpen = blinkA[i];
        // Dividing by 9 and not 8 makes the step from the last frame back to the first as large as
        // the others. The sine is 0 at i = 0, which leaves frame 1 unsquashed.
        double s = std::sin(i / 9.0 * 2 * kPi);
        k.sy = 1 + 0.018 * s;
        k.sx = 1 - 0.012 * s;
        k.leaf = 6 * s;
        put(1 + i, k);
    }
    // Idle B (10-18): looks left, then right, then back.
    const double lookB[] = {0, -0.6, -1, -1, -0.3, 0.5, 1, 0.7, 0};
    for (int i = 0; i < 9; ++i) {
        OrangeLook k = base;
        k.lookX = lookB[i];
        k.lookY = std::abs(lookB[i]) * 0.25;
        // The sign is reversed because a positive turn leans left: lookX = -1 gives +4 degrees, so
        // the body leans the way it looks.
        k.rot = -4 * lookB[i];
        k.leaf = -10 * lookB[i];
        if (i == 3 || i == 6) k.brows = Brows::Raised;
        if (i == 4) k.eyeOpen = 0.1;
        put(10 + i, k);
    }
    // Fear start (19-23): eyes widen, pupils shrink, the smile falls apart.
    for (int i = 0; i < 5; ++i) {
        double t = i / 4.0;
        OrangeLook k = base;
        // At t = 1 these ramps end on the constants of the fear loop: eyes 1.25, pupils 0.5, scale
        // 1.03 by 0.95, lookY 0.4. Change them together or the picture jumps between frames 23 and
        // 24.
        k.eyeOpen = 1 + 0.25 * t;
        k.pupil = 1 - 0.5 * t;
        k.mouth = i == 0 ? Mouth::Flat : i < 3 ? Mouth::Oh : Mouth::Chatter;
        k.mouthOpen = i < 3 ? 0.3 + 0.35 * i : 0.6;
        k.brows = i >= 1 ? Brows::Worried : Brows::None;
        k.blush = i < 2;
        k.sweat = i >= 3;
        k.sx = 1 + 0.03 * t;
        k.sy = 1 - 0.05 * t;
        k.lookY = 0.4 * t;
        put(19 + i, k);
    }
    // Fear loop (24-29): shaking, teeth chattering, sweat running.
    const double shakeX[] = {-2, 2, -1.5, 2, -2, 1.5};
    for (int i = 0; i < 6; ++i) {
        OrangeLook k = base;
        k.dx = shakeX[i];
        k.rot = -shakeX[i] * 1.2;
        k.eyeOpen = 1.25;
        k.pupil = 0.5;
        k.lookX = i % 2 ? 0.25 : -0.25;
        k.lookY = 0.4;
        k.mouth = Mouth::Chatter;
        k.mouthOpen = i % 2 ? 1 : 0.2;
        k.brows = Brows::Worried;
        k.blush = false;
        k.sweat = true;
        k.sweatDrop = i / 5.0;
        k.sx = 1.03;
        k.sy = 0.95;
        k.shiver = 1;
        put(24 + i, k);
    }
    // Win start (31-35): a happy surprise, the arms come out, crouch to jump.
    for (int i = 0; i < 5; ++i) {
        OrangeLook k = base;
        k.eyes = i >= 2 ? Eyes::Happy : Eyes::Open;
        k.eyeOpen = 1.15;
        k.pupil = 1.15;
        k.mouth = i == 0 ? Mouth::Smile : i == 1 ? Mouth::Open : Mouth::Grin;
        k.brows = i <= 1 ? Brows::Raised : Brows::None;
        k.arms = i >= 2;
        // Gives 35, 80 and 125 degrees for i = 2 to 4. The negative angles before that are not
        // drawn, as arms is still false.
        k.armL = k.armR = 35 + 45 * (i - 2);
        k.sy = 1 - 0.03 * std::max(0, i - 2);
        k.sx = 1 + 0.02 * std::max(0, i - 2);
        k.sparkle = i * 0.1;
        put(31 + i, k);
    }
    // Dying (36-48): shocked, dizzy, drained of colour, crossed eyes.
    for (int i = 0; i < 13; ++i) {
        OrangeLook k = base;
        // Colour stays full for the first two frames, then fades in ninths and is gone at i = 10;
        // the clamp holds it there.
        k.dead = std::min(1.0, std::max(0.0, (i - 1) / 9.0));
        k.blush = i < 3;
        k.wilt = k.dead;
        if (i <= 2) {
            k.eyeOpen = 1.3;
            k.pupil = 0.45;
            k.mouth = Mouth::Oh;
            k.mouthOpen = 1;
            k.brows = Brows::Raised;
            k.dx = i == 1 ? 2.5 : i == 2 ? -2.5 : 0;
        } else if (i <= 7) {
            k.eyes = Eyes::Dizzy;
            k.dizzyTurn = i * 70;
            k.mouth = Mouth::Frown;
            k.rot = (i % 2 ? 6 : -6);
            k.stars = i * 45;
        } else {
            k.eyes = Eyes::Cross;
            k.mouth = Mouth::Tongue;
            // Ends at 0.94 with a tilt of -3, where the falling frames begin.
            k.sy = 1 - 0.012 * (i - 7);
            k.sx = 1 + 0.01 * (i - 7);
            k.rot = -3;
        }
        put(36 + i, k);
    }
    // Falling (49-58, fast): the dead orange slumps, then wings unfold and a halo shows.
    for (int i = 0; i < 10; ++i) {
        OrangeLook k = base;
        k.dead = 1;
        k.wilt = 1;
        k.blush = false;
        k.eyes = Eyes::Cross;
        k.mouth = Mouth::Tongue;
        const double drop[] = {17, 14, 10, 6, 4, 3, 3, 3, 3, 3};
        const double squash[] = {0.94, 0.88, 0.84, 0.9, 0.98, 1.04, 1.02, 1, 1, 1};
        k.dy = drop[i];
        k.sy = squash[i];
        // Width makes up for height: 0.84 high is 1.16 wide, so the body seems to keep its volume.
        k.sx = 2 - squash[i];
        k.rot = -3 * (1 - i / 9.0);
        // Up to i = 2 this is 0 and draw leaves the wings out. They are full at i = 7, and the
        // halo follows at i = 8.
        k.wings = std::max(0.0, (i - 2) / 5.0);
        k.wings = std::min(1.0, k.wings);
        k.flap = 75;
        k.halo = std::min(1.0, std::max(0.0, (i - 4) / 4.0));
        k.alpha = 1 - 0.1 * i / 9.0;
        put(49 + i, k);
    }
    // Flight loop (60-69): flapping wings, bobbing halo.
    for (int i = 0; i < 10; ++i) {
        OrangeLook k = base;
        double ph = i / 10.0 * 2 * kPi;
        k.dead = 1;
        k.wilt = 1;
        k.blush = false;
        k.eyes = Eyes::Cross;
        k.mouth = Mouth::Flat;
        // Swings around 3, the height the fall ends on, and starts there because the sine is 0 at
        // first. The alpha of 0.9 below also continues the last falling frame.
        k.dy = 3 + 1.5 * std::sin(ph);
        k.wings = 1;
        k.flap = 62 + 22 * std::cos(ph);
        k.halo = 1;
        k.haloBob = 1.5 * std::sin(ph + 1);
        k.alpha = 0.9;
        k.leaf = 10 * std::sin(ph);
        put(60 + i, k);
    }
    // Win middle (70-85): drawn 15 px higher; a jump with a full turn, then cheering.
    {
        const double lift[] = {0, 2, 6, 8, 9, 8, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0};
        const double turn[] = {0,   0,   50,  120, 180, 240, 310, 360,
                               360, 360, 360, 360, 360, 360, 360, 360};
        const double sq[] = {0.88, 1.08, 1.04, 1, 1, 1, 1.04, 1.06,
                             0.86, 0.95, 1.03, 1, 1, 1, 1,    1};
        for (int i = 0; i < 16; ++i) {
            OrangeLook k = base;
            k.dy = 15 + lift[i];
            // The full turn is done at i = 7, and the rest stay at 360, which looks the same as 0.
            k.rot = -turn[i];
            k.sy = sq[i];
            k.sx = 2 - sq[i];
            k.eyes = Eyes::Happy;
            k.mouth = Mouth::Grin;
            k.arms = true;
            double wave = i >= 10 ? 25 * std::sin((i - 10) / 6.0 * 2 * kPi) : 0;
            // The wave is added to one arm and taken from the other, so both swing to the same
            // side. It starts from 0 at i = 10.
            k.armL = (i < 2 ? 110 : i < 8 ? 150 : 130) + wave;
            k.armR = (i < 2 ? 110 : i < 8 ? 150 : 130) - wave;
            k.sparkle = i / 16.0;
            k.leaf = -25;
            put(70 + i, k);
        }
    }
    // Win loop (86-96): hopping and cheering.
    for (int i = 0; i < 11; ++i) {
        OrangeLook k = base;
        double t = i / 11.0;
        // Cutting the sine at 0 gives one hop in frames 1 to 6 and leaves the orange on the ground
        // for the others. The shift by 0.3 keeps i = 0 grounded, so its landing squash joins the
        // one at i = 10.
        double hop = std::max(0.0, std::sin(t * 2 * kPi * 1.0 - 0.3));
        k.dy = 15 + 6 * hop;
        double land = i == 0 || i == 10 ? 0.9 : i == 9 ? 0.96 : 1 + 0.03 * hop;
        k.leaf = -25;
        k.sy = land;
        k.sx = 2 - land;
        k.eyes = Eyes::Happy;
        k.mouth = Mouth::Grin;
        k.arms = true;
        k.armL = 140 + 25 * std::sin(t * 2 * kPi * 2);
        k.armR = 140 - 25 * std::sin(t * 2 * kPi * 2);
        k.rot = 5 * std::sin(t * 2 * kPi);
        k.sparkle = t;
        put(86 + i, k);
    }
    // Hat on (97-109): drawn 12 px higher; the helmet drops onto the head.
    {
        const double lift[] = {52, 42, 32, 23, 15, 8, 3, 0, 0, 0, 0, 0, 0};
        const double sq[] = {1, 1, 1, 1, 1, 1, 1, 0.92, 0.9, 1.04, 0.99, 1, 1};
        for (int i = 0; i < 13; ++i) {
            OrangeLook k = base;
            k.dy = 12;
            // The helmet reaches 0 at i = 7, the same frame in which the body is squashed to 0.92
            // and the eyes shut, so the three read as one impact.
            k.helmet = lift[i];
            k.sy = sq[i];
            k.sx = 2 - sq[i];
            if (i < 7) {
                k.lookY = 1;
                k.eyeOpen = 1.1;
                k.mouth = i < 3 ? Mouth::Smile : Mouth::Oh;
                k.mouthOpen = 0.6;
                k.brows = Brows::Raised;
            } else if (i < 9) {
                k.eyeOpen = 0.05;
                k.mouth = Mouth::Flat;
            } else {
                k.eyes = i < 11 ? Eyes::Happy : Eyes::Open;
                k.mouth = i < 12 ? Mouth::Grin : Mouth::Smile;
                k.mouthOpen = 0.8;
            }
            put(97 + i, k);
        }
    }
    // Pain (110-116): drawn 17 px higher; squashed wince, then recovery.
    {
        const double sq[] = {0.84, 0.88, 0.96, 1.04, 1.01, 1, 1};
        for (int i = 0; i < 7; ++i) {
            OrangeLook k = base;
            k.dy = 17;
            k.sy = sq[i];
            k.sx = 2 - sq[i];
            if (i < 4) {
                k.eyes = Eyes::Wince;
                k.mouth = Mouth::Wince;
                k.brows = Brows::Worried;
                k.tear = i >= 2;
                // The stars turn from 50 to 100 degrees over two frames; -1 hides them in the
                // others.
                k.stars = (i == 1 || i == 2) ? i * 50 : -1;
            } else {
                k.eyeOpen = i == 4 ? 0.55 : 1;
                k.mouth = i < 6 ? Mouth::Frown : Mouth::Smile;
                k.brows = i < 6 ? Brows::Worried : Brows::None;
            }
            k.dx = i == 0 ? 1.5 : i == 1 ? -1.5 : 0;
            put(110 + i, k);
        }
    }

    char name[32];
    for (const auto& [n, look] : poses) {
        std::snprintf(name, sizeof name, "orange%d.png", n);
        Canvas& c = out.add(name, kWidth, kHeight);
        draw(c, look);
    }
    for (int n = 1; n <= 3; ++n) {
        std::snprintf(name, sizeof name, "hate%d.png", n);
        out.add(name, hat(n));
    }
    for (int n = 1; n <= 3; ++n) {
        for (const auto& [frame, look] : poses) {
            // The body frames above use each pose, while the hats skip those without a hat
            // version. The frame number in the name ties a hat picture to its body frame.
            if (!hasHatPose(frame)) continue;
            std::snprintf(name, sizeof name, "hate%d_%d.png", n, frame);
            out.add(name, hatInPose(n, look));
        }
    }
}

}  // namespace assetgen
