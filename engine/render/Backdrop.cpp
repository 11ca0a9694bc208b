/*
 * Decides for each frame whether its leading still items are drawn one by one, composed into a
 * texture, or copied from one composed earlier. LeadingLength measures the run; Next snapshots it
 * into a key and compares that with the composed key and the previous frame's. Nothing is drawn
 * here: the caller must carry out the returned Use, since Next already counts a Compose as done.
 */
#include "engine/render/Backdrop.h"

#include <utility>

namespace engine {

namespace {
bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool Composable(const DrawItem& item) {
    return item.backdrop && item.rotation == 0 && !item.clipped &&
           (item.kind == DrawItem::Kind::Sprite || item.kind == DrawItem::Kind::Rect);
}
}  // namespace

bool Backdrop::Piece::operator==(const Piece& o) const {
    return kind == o.kind && file == o.file && SameRect(dst, o.dst) && color == o.color && flipX == o.flipX &&
           fill == o.fill && fillVertical == o.fillVertical && cornerRadius == o.cornerRadius;
}

bool Backdrop::Key::operator==(const Key& o) const {
    return scale == o.scale && targetW == o.targetW && targetH == o.targetH && pieces == o.pieces;
}

std::size_t Backdrop::LeadingLength(const DrawList& list) {
    std::size_t n = 0;
    while (n < list.items.size() && Composable(list.items[n])) ++n;
    return n >= 2 ? n : 0;
}

void Backdrop::Fill(Key& key, const DrawList& list, std::size_t count, float scale, int targetW, int targetH) {
    key.scale = scale;
    key.targetW = targetW;
    key.targetH = targetH;
    key.pieces.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const DrawItem& item = list.items[i];
        Piece& p = key.pieces[i];
        p.kind = item.kind;
        // The file name is copied, not the sprite pointer, so a key kept across frames does not
        // depend on the sprite's lifetime.
        p.file = item.sprite ? item.sprite->file : std::string();
        p.dst = item.dst;
        p.color = item.color;
        p.flipX = item.flipX;
        p.fill = item.fill;
        p.fillVertical = item.fillVertical;
        p.cornerRadius = item.cornerRadius;
    }
}

Backdrop::Use Backdrop::Next(const DrawList& list, std::size_t count, float scale, int targetW, int targetH) {
    if (count > list.items.size()) count = 0;
    Fill(_current, list, count, scale, targetW, targetH);
    // Frames A, A, A give Direct, Compose, Reuse. After a single differing frame B, A is reused at
    // once, because _composedKey still holds it.
    Use use = Use::Direct;
    if (count == 0) {
        _composed = false;
    } else if (_composed && _current == _composedKey) {
        use = Use::Reuse;
    } else if (_hasPrevious && _current == _previous) {
        // Still for two frames running: worth composing.
        use = Use::Compose;
        _composedKey = _current;
        _composed = true;
    }
    // Swapping keeps both piece vectors' storage; Fill overwrites the stale _current next time.
    std::swap(_previous, _current);
    _hasPrevious = true;
    return use;
}

}  // namespace engine
