// The end-of-run snapshot: the physics world, the running scene's named nodes,
// and sections that game code registers (the level scene, the interface...).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/trace/Trace.h"

class b2World;

namespace engine {

class Node;

class Dump {
public:
    using Json = Trace::Json;
    static Dump& instance();

    /// The world to describe (null when no level is on screen).
    void setWorld(const void* owner, b2World* world);
    void clearWorld(const void* owner);
    /// The world of the level on screen, or null.
    b2World* world() const { return world_; }
    /// Who set the world (the level scene), or null.
    const void* worldOwner() const { return worldOwner_; }
    /// Adds a section under `key`, produced by `fill` when the dump is written.
    void setSection(const void* owner, const std::string& key, std::function<Json()> fill);
    /// Removes every section of `owner`.
    void clearSections(const void* owner);

    /// The whole snapshot.
    Json snapshot() const;
    /// Writes it to `path`; false (logged) when that fails.
    bool write(const std::string& path) const;

    static Json describeWorld(b2World* world);
    static Json describeNamedNodes(Node* root);

private:
    const void* worldOwner_ = nullptr;
    b2World* world_ = nullptr;
    struct Section {
        const void* owner;
        std::function<Json()> fill;
    };
    std::map<std::string, Section> sections_;
};

}  // namespace engine
