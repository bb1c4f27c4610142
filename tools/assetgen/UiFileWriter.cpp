// UiFileWriter: attributes are written only when they differ from the defaults
// of docs/interface-files.md, numbers without trailing zeros.
#include "UiFileWriter.h"

#include <cstdio>
#include <sstream>

namespace assetgen {
namespace {

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// Goes through the text once, so the "&" of an entity just added is not escaped again. An
// apostrophe can stay as it is because the attributes are put in double quotes; UTF-8 bytes pass
// through unchanged.
std::string escape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

void writeNode(std::ostringstream& o, const UiNode& n, int depth) {
    std::string pad(2 * depth, ' ');
    o << pad << "<node kind=\"" << n.kind << "\"";
    if (!n.name.empty()) o << " name=\"" << escape(n.name) << "\"";
    // Tag 0 counts as "no tag" and is left out, as for the tips page's button.
    if (n.tag) o << " tag=\"" << n.tag << "\"";
    o << " x=\"" << num(n.x) << "\" y=\"" << num(n.y) << "\"";
    // Only a negative anchor means the default. An anchor of 0, as on StormBarFill, is a real
    // value and must be written.
    if (n.anchorX >= 0) o << " anchorX=\"" << num(n.anchorX) << "\"";
    if (n.anchorY >= 0) o << " anchorY=\"" << num(n.anchorY) << "\"";
    if (n.scaleX != 1) o << " scaleX=\"" << num(n.scaleX) << "\"";
    if (n.scaleY != 1) o << " scaleY=\"" << num(n.scaleY) << "\"";
    if (!n.visible) o << " visible=\"false\"";
    if (n.opacity != 255) o << " opacity=\"" << n.opacity << "\"";
    if (n.z) o << " z=\"" << n.z << "\"";
    if (n.kind == "sprite") o << " image=\"" << escape(n.image) << "\"";
    if (n.kind == "button")
        o << " normal=\"" << escape(n.normal) << "\" pressed=\"" << escape(n.pressed)
          << "\" disabled=\"" << escape(n.disabled) << "\"";
    if (n.kind == "text") {
        o << " text=\"" << escape(n.text) << "\" font=\"" << n.font << "\" size=\"" << n.size
          << "\"";
        o << " color=\"" << n.color[0] << "," << n.color[1] << "," << n.color[2] << "\"";
        // The width alone decides: with width 0 the outline's colour is not written either.
        if (n.outline[3] > 0)
            o << " outline=\"" << n.outline[0] << "," << n.outline[1] << "," << n.outline[2] << ","
              << n.outline[3] << "\"";
    }
    if (n.children.empty()) {
        o << "/>\n";
        return;
    }
    o << ">\n";
    for (const UiNode& c : n.children) writeNode(o, c, depth + 1);
    o << pad << "</node>\n";
}

// (px, py) is the parent's position. Only positions add up on the way down: a parent's scale and
// opacity do not reach its children. Nodes are painted in list order, parent first, and z is not
// looked at, so whatever belongs on top must come later in the list.
void drawNode(Canvas& c, const UiNode& n, const PictureMap& pics, double px, double py,
              bool showAll) {
    // Leaving here skips the whole subtree, so hiding a group hides its children.
    if (!n.visible && !showAll) return;
    const double x = px + n.x, y = py + n.y;
    const std::string* file = n.kind == "sprite"   ? &n.image
                              : n.kind == "button" ? &n.normal
                                                   : nullptr;
    if (file) {
        auto it = pics.find(*file);
        // A picture missing from the map is passed over without an error; the node's children are
        // still drawn.
        if (it != pics.end()) {
            const Canvas& p = it->second;
            const double ax = n.anchorX >= 0 ? n.anchorX : 0.5,
                         ay = n.anchorY >= 0 ? n.anchorY : 0.5;
            cairo_t* cr = c.cr();
            cairo_save(cr);
            cairo_identity_matrix(cr);
            // Node y grows upwards and cairo's downwards, hence the flip: y 462 on a canvas 640
            // high is 178 from the top. The matrix was reset first so that this counts in plain
            // surface units.
            cairo_translate(cr, x, c.height() - y);
            cairo_scale(cr, n.scaleX, n.scaleY);
            // Puts the anchor point on the origin, so that scaling happens around it. anchorY
            // counts from the bottom, hence 1 - ay: a 200 x 100 picture with anchors 0.5 and 0
            // starts at (-100, -100), its bottom edge on the node's y.
            cairo_set_source_surface(cr, p.surface(), -ax * p.width(), -(1 - ay) * p.height());
            cairo_paint_with_alpha(cr, n.opacity / 255.0);
            cairo_restore(cr);
        }
    } else if (n.kind == "text") {
        Color col{n.color[0] / 255.0, n.color[1] / 255.0, n.color[2] / 255.0, 1};
        Color out{n.outline[0] / 255.0, n.outline[1] / 255.0, n.outline[2] / 255.0, 1};
        c.text(n.text, x, y, n.size, col, out, n.outline[3]);
    }
    for (const UiNode& ch : n.children) drawNode(c, ch, pics, x, y, showAll);
}

}  // namespace

std::string UiFileWriter::toXml(const UiFileDef& f) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<interface version=\"1\">\n";
    writeNode(o, f.root, 1);
    // Without a duration the tracks are not written at all, even when there are some.
    if (f.duration > 0) {
        o << "  <timeline duration=\"" << f.duration << "\" fps=\"" << f.fps << "\">\n";
        for (const UiTrack& t : f.tracks) {
            o << "    <track node=\"" << escape(t.node) << "\" property=\"" << t.property
              << "\">\n";
            for (const UiKey& k : t.keys) {
                o << "      <key frame=\"" << k.frame << "\"";
                // Position and scale use both numbers of a key; the other properties use only a,
                // and "visible" takes a non-zero a as true.
                if (t.property == "position" || t.property == "scale")
                    o << " x=\"" << num(k.a) << "\" y=\"" << num(k.b) << "\"";
                else if (t.property == "visible")
                    o << " value=\"" << (k.a != 0 ? "true" : "false") << "\"";
                else
                    o << " value=\"" << num(k.a) << "\"";
                o << "/>\n";
            }
            o << "    </track>\n";
        }
        o << "  </timeline>\n";
    }
    o << "</interface>\n";
    return o.str();
}

Canvas UiFileWriter::preview(const UiFileDef& f, const PictureMap& pictures, bool showAll) {
    Canvas c(1136, 640);
    c.rect(0, 0, 1136, 640);
    c.fill(Color::hex(0x8fa3b8));
    drawInto(c, f, pictures, showAll);
    return c;
}

// Starts the root at offset (0, 0) and clears nothing, so several files can be laid over each
// other on one canvas. Tracks are not applied: nodes appear as their own fields say, so a visible
// node's fields should match its keys at frame 0.
void UiFileWriter::drawInto(Canvas& c, const UiFileDef& f, const PictureMap& pictures,
                            bool showAll) {
    drawNode(c, f.root, pictures, 0, 0, showAll);
}

}  // namespace assetgen
