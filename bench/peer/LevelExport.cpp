// level_export LEVEL FILE [FRAMES]: plays LEVEL headless (its solution replay) five
// seconds into the rain, then writes FILE, a Lua chunk for bench/peer/love/level: the
// pictures, each tile layer once, what each of the next FRAMES frames (default 120)
// draws in order, the bodies of the level's world when the frames start and the
// bodies made and destroyed in each (the bullets), so that LÖVE steps the same world.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "bench/peer/LevelRecorder.h"
#include "bench/support/LevelSession.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {

constexpr double INTO_RAIN = 5.0;

// Formats the chunk's numbers into a file that main opens and closes. Each value is followed by a
// comma, the last one too: Lua accepts a trailing comma in a table, so no loop has to treat its
// last element apart.
struct Writer {
    FILE* f;
    void number(double v) { std::fprintf(f, "%.6g,", v); }
    // Eleven bare numbers without braces, so a list of draws is one flat run: two draws make 22
    // numbers. The picture comes first and is at least 1 for a quad that toDraw accepted, which
    // tells a sprite from the negative number of a layer in a frame's list.
    void draw(const bench::LevelRecorder::Draw& d) {
        std::fprintf(f, "%d,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.5f,%.5f,%.5f,%u,", d.image, d.qx, d.qy,
                     d.qw, d.qh, d.x, d.y, d.r, d.sx, d.sy, d.rgba);
    }
    // A body as { id, type, x, y, angle, vx, vy, w, bullet, fixtures = { {kind, ...} } }.
    void body(int id, const b2Body& b) {
        std::fprintf(f, "{%d,%d,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%d,{", id, int(b.GetType()),
                     b.GetPosition().x, b.GetPosition().y, b.GetAngle(), b.GetLinearVelocity().x,
                     b.GetLinearVelocity().y, b.GetAngularVelocity(), b.IsBullet() ? 1 : 0);
        for (const b2Fixture* fx = b.GetFixtureList(); fx; fx = fx->GetNext()) {
            const b2Filter& filter = fx->GetFilterData();
            // These eight numbers come first in each fixture and the shape's own fill the rest of
            // its table, so the vertex count follows from the length: a polygon of four corners
            // makes 8 + 4 * 2 = 16 numbers.
            std::fprintf(f, "{%d,%.6g,%.6g,%.6g,%d,%d,%d,%d,", int(fx->GetType()), fx->GetDensity(),
                         fx->GetFriction(), fx->GetRestitution(), fx->IsSensor() ? 1 : 0,
                         filter.categoryBits, filter.maskBits, filter.groupIndex);
            const b2Shape* s = fx->GetShape();
            switch (s->GetType()) {
                case b2Shape::e_circle: {
                    auto* c = static_cast<const b2CircleShape*>(s);
                    // The centre, like the vertices of the other shapes, is in the body's own
                    // coordinates; the body's place and angle are written once, ahead of its
                    // fixtures.
                    number(c->m_radius), number(c->m_p.x), number(c->m_p.y);
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* p = static_cast<const b2PolygonShape*>(s);
                    for (int i = 0; i < p->m_count; ++i)
                        number(p->m_vertices[i].x), number(p->m_vertices[i].y);
                    break;
                }
                case b2Shape::e_edge: {
                    auto* e = static_cast<const b2EdgeShape*>(s);
                    number(e->m_vertex1.x), number(e->m_vertex1.y);
                    number(e->m_vertex2.x), number(e->m_vertex2.y);
                    break;
                }
                case b2Shape::e_chain: {
                    // Box2D keeps a closed loop with its first vertex repeated at the end, so a
                    // loop of four corners writes five points.
                    auto* c = static_cast<const b2ChainShape*>(s);
                    for (int i = 0; i < c->m_count; ++i)
                        number(c->m_vertices[i].x), number(c->m_vertices[i].y);
                    break;
                }
                default:
                    break;
            }
            std::fprintf(f, "},");
        }
        std::fprintf(f, "}},");
    }
};

// Every label shown, as { text, font file, size, centre x, centre y (y down), r, g, b }.
void writeTexts(FILE* f, const engine::Node* node, bool shown) {
    // A hidden node hides everything below it, so the walk ends here without visiting the
    // children.
    shown = shown && node->isVisible();
    if (!shown) return;
    if (auto* label = dynamic_cast<const engine::Label*>(node);
        label && !label->getString().empty()) {
        const engine::AffineTransform world = label->getNodeToWorldTransform();
        const engine::Size size = label->getContentSize();
        // The middle of the content box goes through the whole transform, so the result holds
        // whatever the label's anchor or its parents' places and turns.
        const engine::Vec2 c = world.apply(engine::Vec2{size.width / 2, size.height / 2});
        // The length of (a, b) gives the scale without the turn: a = 0, b = 2, a quarter turn at
        // double size, still gives 2.
        const float scale = std::sqrt(world.a * world.a + world.b * world.b);
        const engine::Color3B& colour = label->getColor();
        std::fprintf(
            f, "{\"%s\",\"%s\",%.2f,%.2f,%.2f,%d,%d,%d},", label->getString().c_str(),
            engine::FileUtils::instance().fullPathForFilename(label->getFontFile()).c_str(),
            label->getFontSize() * scale, c.x, 640 - c.y, colour.r, colour.g, colour.b);
    }
    for (const engine::Node* child : node->getChildren()) writeTexts(f, child, shown);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: level_export LEVEL FILE [FRAMES]\n");
        return 2;
    }
    const int level = std::atoi(argv[1]);
    const int frames = argc > 3 ? std::atoi(argv[3]) : 120;
    bench::LevelSession session(level);
    if (!session.ok() || !session.runIntoRain(INTO_RAIN)) {
        std::fprintf(stderr, "level_export: no rain on level %d\n", level);
        return 1;
    }
    // Installed only after the lead-in has played, and still not recording, so neither the lead-in
    // nor the setup below adds a frame.
    bench::LevelRecorder recorder;
    auto& director = engine::Director::instance();
    director.setRenderer(&recorder);
    FILE* f = std::fopen(argv[2], "w");
    if (!f) return 1;
    Writer w{f};
    // The number each living body has in the file. Numbers start at 1 and only grow, so one freed
    // by a destroyed body is not given out again.
    std::unordered_map<const b2Body*, int> ids;
    int nextId = 1;
    const b2Vec2 g = session.world()->GetGravity();
    std::fprintf(f, "return {\ngravity = {%.6g,%.6g},\nbodies = {", g.x, g.y);
    // The starting bodies must be written before the first recorded frame steps the world, since
    // the changes that follow are relative to them.
    for (const b2Body* b = session.world()->GetBodyList(); b; b = b->GetNext()) {
        ids[b] = nextId;
        w.body(nextId++, *b);
    }
    std::fprintf(f, "},\nchanges = {\n");
    recorder.recording = true;
    // Ends early when the rain does, so the file may hold fewer frames than were asked for.
    for (int n = 0; n < frames && session.raining(); ++n) {
        session.frame();
        // What the frame's steps made and destroyed.
        std::unordered_set<const b2Body*> alive;
        // One entry for each pass, even when nothing changed: first the bodies made, in full, then
        // the numbers of those destroyed.
        std::fprintf(f, "{{");
        for (const b2Body* b = session.world()->GetBodyList(); b; b = b->GetNext()) {
            alive.insert(b);
            // A body already numbered is not written again. A new one is written as it stands
            // after the frame that made it, not as it was at its creation.
            if (ids.count(b)) continue;
            ids[b] = nextId;
            w.body(nextId++, *b);
        }
        std::fprintf(f, "},{");
        for (auto it = ids.begin(); it != ids.end();) {
            if (alive.count(it->first)) {
                ++it;
                continue;
            }
            std::fprintf(f, "%d,", it->second);
            // Erasing invalidates the iterator, so the walk goes on from the one that erase
            // returns.
            it = ids.erase(it);
        }
        std::fprintf(f, "}},\n");
    }
    recorder.recording = false;
    // The director holds a plain pointer to the local recorder, so it is taken out before main
    // ends.
    director.setRenderer(nullptr);
    std::fprintf(f, "},\ntexts = {");
    // Texts are read once, after the last frame, so a label that changed meanwhile has its final
    // wording and place.
    if (engine::Scene* scene = director.getRunningScene()) writeTexts(f, scene, true);
    std::fprintf(f, "},\nimages = {");
    // Written in the recorder's order, so Lua's 1-based index into this table is the picture
    // number used by the draws.
    for (const std::string& image : recorder.images())
        std::fprintf(f, "%s,", ("\"" + image + "\"").c_str());
    std::fprintf(f, "},\nlayers = {\n");
    for (const auto& layer : recorder.layers()) {
        std::fprintf(f, "{image=%d, quads={", layer.image);
        for (const auto& d : layer.quads) w.draw(d);
        std::fprintf(f, "}},\n");
    }
    // Each frame: -layer for a tile layer, else a sprite's eleven numbers.
    std::fprintf(f, "},\nframes = {\n");
    for (const auto& frame : recorder.frames()) {
        std::fprintf(f, "{");
        for (const auto& op : frame) {
            // Layer indices start at 0, which has no negative, so they are moved up by one first:
            // layer 0 becomes -1 and layer 2 becomes -3.
            if (op.layer >= 0)
                std::fprintf(f, "%d,", -(op.layer + 1));
            else
                w.draw(op.draw);
        }
        std::fprintf(f, "},\n");
    }
    std::fprintf(f, "},\n}\n");
    std::fclose(f);
    std::printf("frames %zu layers %zu images %zu\n", recorder.frames().size(),
                recorder.layers().size(), recorder.images().size());
    return 0;
}
