// Scenes and layers: full-screen nodes whose position is their lower-left corner.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of what is on screen.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

/// A full-screen node that groups a screen's content.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

/// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;

protected:
    LayerColor() { setCascadesOpacity(false); }
};

}  // namespace engine
