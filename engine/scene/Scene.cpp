// Scenes and layers: full-screen nodes whose position is their lower-left corner.
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

// Creation has two phases: the constructor sets member defaults, then init() sizes the node and
// may refuse by returning false. The nothrow new gives null instead of throwing when memory runs
// out.
Scene* Scene::create() {
    return createWith(new (std::nothrow) Scene(), [](Scene* s) { return s->init(); });
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    // With the anchor ignored for placement, the centre anchor serves only as the pivot for
    // scaling and rotation. Writing the field directly is fine here because setContentSize() below
    // marks the transform stale.
    anchor_ = {0.5f, 0.5f};
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

Layer* Layer::create() {
    return createWith(new (std::nothrow) Layer(), [](Layer* l) { return l->init(); });
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    anchor_ = {0.5f, 0.5f};
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createWith(new (std::nothrow) LayerColor(),
                      [&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith(new (std::nothrow) LayerColor(),
                      [&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::instance().getVisibleSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The base init() sets the full visible size, so it has to run before the requested width and
    // height are applied.
    if (!Layer::init()) return false;
    color_ = {color.r, color.g, color.b};
    // Alpha lives in opacity_, so a later setOpacity() changes the fill's transparency.
    opacity_ = color.a;
    setContentSize({width, height});
    return true;
}

// Each corner is transformed separately, so a turned or scaled layer keeps its true shape.
void LayerColor::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    // Opacity is already folded into `opacity`: the layer's own alpha is its opacity.
    Vec2 bl = world.apply(Vec2{0, 0}), br = world.apply(Vec2{contentSize_.width, 0});
    Vec2 tl = world.apply(Vec2{0, contentSize_.height});
    Vec2 tr = world.apply(Vec2{contentSize_.width, contentSize_.height});
    // Two triangles share the diagonal from bottom right to top left.
    Vec2 tris[6] = {bl, br, tl, tl, br, tr};
    renderer.drawTriangles(tris, 6,
                           Color4F{color_.r / 255.f, color_.g / 255.f, color_.b / 255.f, opacity});
}

}  // namespace engine
