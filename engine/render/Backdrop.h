#pragma once
// The still art at the back of a frame (the background layer's pictures and plain rectangles, before
// anything else is drawn) composed once into a texture of its own and drawn as one opaque copy while it
// holds still. It is composed again when any of it moves or changes, or the target's size or scale does;
// while it keeps changing from frame to frame it is drawn piece by piece as usual.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Backdrop {
public:
    enum class Use {
        Direct,   // draw the items themselves
        Compose,  // draw them into the backdrop's texture, then copy that
        Reuse,    // copy the texture made earlier
    };

    // The leading items that may be composed: marked as backdrop, unrotated and unclipped sprites and
    // rectangles. Fewer than two are not worth a texture: 0.
    static std::size_t LeadingLength(const DrawList& list);

    // What to do with this frame's first `count` items, drawn at `scale` target pixels per logical pixel
    // into a target of targetW × targetH pixels. Composes only what looked the same in the previous frame.
    Use Next(const DrawList& list, std::size_t count, float scale, int targetW, int targetH);
    // The composed texture is gone (the renderer lost its targets): compose again when next still.
    void Forget() { _composed = false; }

private:
    struct Piece {
        DrawItem::Kind kind;
        std::string file;
        Rect dst;
        Color color;
        bool flipX;
        float fill;
        bool fillVertical;
        float cornerRadius;
        bool operator==(const Piece& o) const;
    };
    struct Key {
        std::vector<Piece> pieces;
        float scale = 0;
        int targetW = 0, targetH = 0;
        bool operator==(const Key& o) const;
    };
    static void Fill(Key& key, const DrawList& list, std::size_t count, float scale, int targetW, int targetH);

    Key _current, _previous, _composedKey;
    bool _hasPrevious = false;
    bool _composed = false;
};

}  // namespace engine
