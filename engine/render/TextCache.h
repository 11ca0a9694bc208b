#pragma once
// Text as textures: one per line, text and size bucket, kept in a bounded cache because counters change
// their labels every frame. Lines are rendered white and tinted when drawn, so colour and fading don't
// create textures.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/LruCache.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class TextCache {
  public:
    static constexpr std::size_t kDefaultCapacity = 512;

    struct Line {
        SDL_Texture* texture = nullptr;  // nullptr for an empty line or when it cannot be drawn
        float width = 0;                 // drawn size in logical pixels at the requested font size
        float height = 0;
    };

    TextCache(SDL_Renderer* renderer, const std::string& regularFont, const std::string& boldFont,
              std::size_t capacity = kDefaultCapacity);

    // `fontSize` is the line height in logical pixels.
    Line Get(std::string_view line, float fontSize, bool bold);
    // Width of the widest line.
    float Measure(std::string_view text, float fontSize, bool bold);

    // Splits on "\r\n" and "\n".
    static std::vector<std::string_view> SplitLines(std::string_view text);

    bool hasFont() const { return _usable[0]; }
    std::size_t size() const { return _lines.size(); }
    std::size_t texturesCreated() const { return _created; }
    void Clear();

  private:
    struct Key {
        std::string text;
        int pointSize = 0;
        bool bold = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Texture {
        TexturePtr texture;
        int width = 0;
        int height = 0;
    };
    struct Sized {
        TTF_Font* font = nullptr;
        float scale = 1;  // logical pixels per texture pixel
        int pointSize = 0;
    };

    void FindFontFile(int slot, const std::string& path);
    FontPtr OpenFont(int slot, int points) const;
    Sized FontFor(float fontSize, bool bold);
    int PointSizeFor(float fontSize) const;

    SDL_Renderer* _renderer;
    // Regular, bold. Each size opens the file anew and FreeType reads only the tables it needs, rather
    // than every size reading from a megabyte copy of the file kept for the whole run.
    std::string _fontPath[2];
    bool _usable[2] = {false, false};
    float _heightPerPoint = 1.164f;  // line height of the font per point, measured at start
    LruCache<int, FontPtr> _fonts;   // by point size × 2 + bold
    LruCache<Key, Texture, KeyHash> _lines;
    std::size_t _created = 0;
    bool _reportedRenderFailure = false;
};

}  // namespace engine
