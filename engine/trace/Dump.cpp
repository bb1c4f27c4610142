// The end-of-run snapshot: the physics world, the running scene's named nodes,
// and sections that game code registers (the level scene, the interface...).
#include "engine/trace/Dump.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/physics/BodyNode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Gathers the state of a run into one JSON object and writes it to a file. Owners register a
// physics world and named section callbacks; nothing is read from them until snapshot runs, which
// walks the world's bodies and joints, then the running scene's nodes, then calls each callback.
// The world is held as a bare pointer and the callbacks may capture their owner, so an owner must
// clear its registrations, with the same owner pointer, before either goes away.
const char* bodyType(b2BodyType t) {
    switch (t) {
        case b2_staticBody:
            return "static";
        case b2_kinematicBody:
            return "kinematic";
        default:
            return "dynamic";
    }
}

const char* jointType(b2JointType t) {
    switch (t) {
        case e_revoluteJoint:
            return "revolute";
        case e_prismaticJoint:
            return "prismatic";
        case e_distanceJoint:
            return "distance";
        case e_pulleyJoint:
            return "pulley";
        case e_mouseJoint:
            return "mouse";
        case e_gearJoint:
            return "gear";
        case e_wheelJoint:
            return "wheel";
        case e_weldJoint:
            return "weld";
        case e_frictionJoint:
            return "friction";
        case e_motorJoint:
            return "motor";
        default:
            return "unknown";
    }
}

Dump::Json vec(const b2Vec2& v) {
    return Dump::Json::array({v.x, v.y});
}

// Shape coordinates are in the body's own space, so a reader needs the x, y and angle of the
// enclosing body entry to place them in the world.
Dump::Json describeFixture(const b2Fixture* f) {
    Dump::Json j;
    const b2Shape* s = f->GetShape();
    switch (s->GetType()) {
        case b2Shape::e_circle: {
            auto* c = static_cast<const b2CircleShape*>(s);
            j["shape"] = "circle";
            j["radius"] = c->m_radius;
            j["center"] = vec(c->m_p);
            break;
        }
        case b2Shape::e_polygon: {
            auto* p = static_cast<const b2PolygonShape*>(s);
            j["shape"] = "polygon";
            j["vertices"] = Dump::Json::array();
            for (int i = 0; i < p->m_count; ++i) j["vertices"].push_back(vec(p->m_vertices[i]));
            break;
        }
        case b2Shape::e_edge: {
            auto* e = static_cast<const b2EdgeShape*>(s);
            j["shape"] = "edge";
            j["vertices"] = Dump::Json::array({vec(e->m_vertex1), vec(e->m_vertex2)});
            j["oneSided"] = e->m_oneSided;
            break;
        }
        case b2Shape::e_chain: {
            auto* c = static_cast<const b2ChainShape*>(s);
            j["shape"] = "chain";
            j["vertices"] = Dump::Json::array();
            // A chain built as a closed loop stores its first vertex again at the end, so a loop
            // of four corners lists five points.
            for (int i = 0; i < c->m_count; ++i) j["vertices"].push_back(vec(c->m_vertices[i]));
            break;
        }
        default:
            j["shape"] = "unknown";
    }
    j["density"] = f->GetDensity();
    j["friction"] = f->GetFriction();
    j["restitution"] = f->GetRestitution();
    j["sensor"] = f->IsSensor();
    j["group"] = f->GetFilterData().groupIndex;
    return j;
}

}  // namespace

Dump& Dump::instance() {
    static Dump dump;
    return dump;
}

void Dump::setWorld(const void* owner, b2World* world) {
    worldOwner_ = owner;
    world_ = world;
}

void Dump::clearWorld(const void* owner) {
    // Only the latest registrant can clear the world. If A sets its world, B sets another and A
    // then clears, B's world stays registered.
    if (worldOwner_ != owner) return;
    worldOwner_ = nullptr;
    world_ = nullptr;
}

void Dump::setSection(const void* owner, const std::string& key, std::function<Json()> fill) {
    // A repeated key replaces both the callback and its owner, so a later clearSections by the
    // earlier owner leaves the new entry in place.
    sections_[key] = {owner, std::move(fill)};
}

void Dump::clearSections(const void* owner) {
    std::erase_if(sections_, [&](const auto& kv) { return kv.second.owner == owner; });
}

Dump::Json Dump::describeWorld(b2World* world) {
    Json bodies = Json::array(), joints = Json::array();
    // Without a world the result still has both arrays, empty, so readers need no special case.
    if (!world) return Json{{"bodies", bodies}, {"joints", joints}};
    for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        Json j;
        // A body may have no node; its kind, tag and node type then fall back to "", 0 and "".
        Node* node = getBodyNode(b);
        j["type"] = bodyType(b->GetType());
        j["kind"] = node ? node->getName() : "";
        j["tag"] = node ? node->getTag() : 0;
        j["x"] = b->GetPosition().x;
        j["y"] = b->GetPosition().y;
        j["angle"] = b->GetAngle();
        // x and y are the body's origin, while cx and cy are its centre of mass in world
        // coordinates; the two differ when the fixtures are not balanced around the origin.
        j["cx"] = b->GetWorldCenter().x;
        j["cy"] = b->GetWorldCenter().y;
        j["node"] = node ? node->typeName() : "";
        j["fixtures"] = Json::array();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            j["fixtures"].push_back(describeFixture(f));
        bodies.push_back(j);
    }
    // Joints name their bodies by place in "bodies" too: many bodies have no kind name.
    auto indexOf = [world](const b2Body* body) {
        int i = 0;
        // Walks the same list in the same direction as the loop that filled "bodies", so i is the
        // position in that array: the third body pushed gives 2. Changing the order of one loop
        // requires changing the other.
        for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext(), ++i)
            if (b == body) return i;
        return -1;
    };
    for (b2Joint* jt = world->GetJointList(); jt; jt = jt->GetNext()) {
        Json j;
        j["type"] = jointType(jt->GetType());
        Node* a = getBodyNode(jt->GetBodyA());
        Node* b = getBodyNode(jt->GetBodyB());
        j["bodyA"] = a ? a->getName() : "";
        j["bodyB"] = b ? b->getName() : "";
        j["indexA"] = indexOf(jt->GetBodyA());
        j["indexB"] = indexOf(jt->GetBodyB());
        j["anchorA"] = vec(jt->GetAnchorA());
        j["anchorB"] = vec(jt->GetAnchorB());
        if (jt->GetType() == e_wheelJoint) {
            auto* wheel = static_cast<b2WheelJoint*>(jt);
            // The axis is in body A's local space, unlike the anchors above, which are world
            // points.
            j["axis"] = vec(wheel->GetLocalAxisA());
            j["stiffness"] = wheel->GetStiffness();
            j["damping"] = wheel->GetDamping();
            j["motor"] = wheel->IsMotorEnabled();
            j["maxMotorTorque"] = wheel->GetMaxMotorTorque();
        }
        joints.push_back(j);
    }
    return Json{{"bodies", bodies}, {"joints", joints}};
}

// Walks the tree depth first, parent before children, into one flat list. An unnamed node is left
// out, but its children are still visited, so a named node below it appears.
static void collectNamed(Node* node, Dump::Json& out) {
    if (!node->getName().empty()) {
        out.push_back(Dump::Json{{"name", node->getName()},
                                 {"type", node->typeName()},
                                 {"tag", node->getTag()},
                                 {"x", node->getPositionX()},
                                 {"y", node->getPositionY()},
                                 {"visible", node->isVisible()}});
    }
    for (Node* c : node->getChildren()) collectNamed(c, out);
}

Dump::Json Dump::describeNamedNodes(Node* root) {
    Json out = Json::array();
    if (root) collectNamed(root, out);
    return out;
}

Dump::Json Dump::snapshot() const {
    Json j;
    j["t"] = roundedTime(Director::instance().getGameTime());
    j["world"] = describeWorld(world_);
    Scene* running = Director::instance().getRunningScene();
    j["nodes"] = describeNamedNodes(running);
    // Sections share the top level with the built-in entries and are stored last, so one keyed
    // "world" would replace the physics entry. A callback must not add or clear sections, since
    // this loop is iterating over them.
    for (const auto& [key, section] : sections_) j[key] = section.fill();
    return j;
}

bool Dump::write(const std::string& path) const {
    // Opening empties an existing file, and it happens before the snapshot is built, so a path
    // that cannot be opened runs no callbacks.
    std::ofstream out(path);
    if (!out) {
        logError("dump", "cannot write the dump file %s", path.c_str());
        return false;
    }
    out << snapshot().dump(1) << "\n";
    // Closing flushes what is still buffered, so an error such as a full disk may first show here;
    // checking fail() earlier could miss it.
    out.close();
    if (out.fail()) {
        logError("dump", "cannot write the dump file %s: the write failed", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
