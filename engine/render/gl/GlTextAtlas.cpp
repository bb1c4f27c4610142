// Small pictures made in memory sharing GL textures; see GlTextAtlas.h.
#include "engine/render/gl/GlTextAtlas.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/render/gl/Gl.h"

namespace engine::render {

GlTextAtlas::~GlTextAtlas() {
    if (!hasCurrentGlContext()) return;
    for (auto& page : pages_)
        if (page->name) glDeleteTextures(1, &page->name);
}

// Empty pictures are refused because add() clamps to w - 1 and h - 1, which needs at least one
// pixel. The largest cell, 516 x 132 with margins, always fits an empty page.
bool GlTextAtlas::takes(const Texture& texture) {
    return !texture.canReloadPixels() && texture.width() > 0 && texture.height() > 0 &&
           texture.width() <= MAX_WIDTH && texture.height() <= MAX_HEIGHT;
}

void GlTextAtlas::abandon() {
    pages_.clear();
    places_.clear();
    pageOf_.clear();
}

// Takes the first page with room and reserves the cell at once; x and y are the cell's corner,
// margin included, and are set only on success.
GlTextAtlas::Page* GlTextAtlas::pageWithRoom(int w, int h, int& x, int& y) {
    const int cw = w + 2 * MARGIN, ch = h + 2 * MARGIN;
    for (auto& page : pages_) {
        Page& p = *page;
        // Cells 104 wide fit nine to a shelf: the ninth ends at 936, and a tenth would reach 1040,
        // past 1024. A shelf once left is not filled further.
        if (p.shelfX + cw > PAGE) {  // the next shelf
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + ch > PAGE) continue;
        x = p.shelfX, y = p.shelfY;
        p.shelfX += cw;
        p.shelfHeight = std::max(p.shelfHeight, ch);
        return &p;
    }
    auto page = std::make_unique<Page>();
    glGenTextures(1, &page->name);
    if (!page->name) return nullptr;
    glBindTexture(GL_TEXTURE_2D, page->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Cleared: what lies between the pictures is never sampled, but stays defined.
    std::vector<uint8_t> clear(size_t(PAGE) * PAGE * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, PAGE, PAGE, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    if (!checkGlError("text atlas page")) {
        // The page is not in the list yet, so its texture has to be deleted here.
        glDeleteTextures(1, &page->name);
        return nullptr;
    }
    pages_.push_back(std::move(page));
    Page& p = *pages_.back();
    x = 0, y = 0;
    p.shelfX = cw;
    p.shelfHeight = ch;
    return &p;
}

// Expects a picture that takes() accepts. The returned pointer stays valid while other pictures
// are added, as an unordered_map doesn't move its elements, and ends with remove() or abandon().
const GlTextAtlas::Place* GlTextAtlas::add(Texture* texture) {
    const int w = texture->width(), h = texture->height();
    const std::vector<uint8_t>& px = texture->pixels();
    if (px.size() < size_t(w) * size_t(h) * 4) return nullptr;
    int x = 0, y = 0;
    Page* page = pageWithRoom(w, h, x, y);
    if (!page) return nullptr;
    // The picture with its margin, each margin pixel a copy of the nearest edge pixel.
    const int cw = w + 2 * MARGIN, ch = h + 2 * MARGIN;
    std::vector<uint8_t> cell(size_t(cw) * size_t(ch) * 4);
    for (int cy = 0; cy < ch; ++cy) {
        // For a height of 20, cell rows 0 to 2 copy picture row 0 and rows 21 to 23 copy row 19.
        const int sy = std::clamp(cy - MARGIN, 0, h - 1);
        for (int cx = 0; cx < cw; ++cx) {
            const int sx = std::clamp(cx - MARGIN, 0, w - 1);
            const uint8_t* s = &px[(size_t(sy) * size_t(w) + size_t(sx)) * 4];
            std::copy(s, s + 4, &cell[(size_t(cy) * size_t(cw) + size_t(cx)) * 4]);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, cell.data());
    if (!checkGlError("text atlas upload")) return nullptr;
    // Counted only after the upload succeeded, so the count matches the entries in pageOf_ that
    // remove() takes away.
    ++page->pictures;
    pageOf_[texture] = page;
    const float inv = 1.0f / float(PAGE);
    Place& place = places_[texture];
    // Points at the picture inside its margin: a 100 wide picture in a cell at x = 104 gets u0 =
    // 106/1024 and su = 100/1024.
    place = {page->name, float(x + MARGIN) * inv, float(y + MARGIN) * inv, float(w) * inv,
             float(h) * inv};
    return &place;
}

void GlTextAtlas::remove(const Texture* texture) {
    auto it = pageOf_.find(texture);
    if (it == pageOf_.end()) return;
    Page* page = it->second;
    pageOf_.erase(it);
    places_.erase(texture);
    // The shelves are not moved back, so the room of a single picture is not filled again while
    // others remain on the page.
    if (--page->pictures > 0) return;
    // Must come before the erase, which destroys the Page holding the name.
    if (hasCurrentGlContext()) glDeleteTextures(1, &page->name);
    std::erase_if(pages_, [page](const std::unique_ptr<Page>& p) { return p.get() == page; });
}

}  // namespace engine::render
