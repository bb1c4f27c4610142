// Used only inside engine_gl: small pictures made in memory (rendered text) share
// GL textures, so that labels drawn one after the other go out in one draw call
// instead of one each. A page is filled shelf by shelf, each picture with a margin
// that repeats its edge (as clamping to the edge would); a page goes when its last
// picture dies.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::render {

class GlTextAtlas {
public:
    /// Where a picture went: its page and the part of the page it covers (texture
    /// coordinates u = u0 + u * su, v = v0 + v * sv).
    struct Place {
        unsigned page;
        float u0, v0, su, sv;
    };

    /// The largest picture that goes into a page.
    static constexpr int MAX_WIDTH = 512, MAX_HEIGHT = 128;

    GlTextAtlas() = default;
    ~GlTextAtlas();
    GlTextAtlas(const GlTextAtlas&) = delete;
    GlTextAtlas& operator=(const GlTextAtlas&) = delete;

    /// True for a picture that goes into a page: made in memory, and small.
    static bool takes(const Texture& texture);
    /// Puts `texture` (premultiplied pixels) into a page; null when no page could be made.
    const Place* add(Texture* texture);
    /// Where `texture` is, or null when it is in no page.
    const Place* find(const Texture* texture) const {
        auto it = places_.find(texture);
        return it == places_.end() ? nullptr : &it->second;
    }
    /// `texture` died: its room is let go (its page with the last one).
    void remove(const Texture* texture);
    /// Forgets every GL name without deleting it (the context was lost).
    void abandon();

private:
    struct Page {
        unsigned name = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        int pictures = 0;
    };
    static constexpr int PAGE = 1024, MARGIN = 2;

    Page* pageWithRoom(int w, int h, int& x, int& y);

    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<const Texture*, Place> places_;
    std::unordered_map<const Texture*, Page*> pageOf_;
};

}  // namespace engine::render
