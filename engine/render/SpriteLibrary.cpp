/*
 * Fills a name-to-sprite map from a JSON index and hands out shared, read-only sprites. Load
 * passes each entry to LoadEntry in its own Attempt call; LoadEntry checks the entry and stores it
 * through Add, and Find looks it up later.
 */
#include "engine/render/SpriteLibrary.h"

#include <system_error>

#include "engine/content/ContentLimits.h"
#include "engine/content/ContentProblems.h"
#include "engine/content/JsonReader.h"

namespace engine {

namespace {
Vec2 ReadPair(const JsonReader& r, FloatRange range) {
    auto items = r.Array();
    // The indexing below relies on Fail not returning.
    if (items.size() != 2) r.Fail("expected two numbers");
    return {items[0].AsFloat(range), items[1].AsFloat(range)};
}
}  // namespace

void SpriteLibrary::Load(const std::filesystem::path& contentDir, const std::string& indexFile) {
    std::string display = (contentDir / indexFile).string();
    nlohmann::json doc = JsonReader::LoadFile(contentDir / indexFile, display);
    JsonReader root(doc, display);
    for (const JsonReader& entry : root.ArrayField("sprites"))
        ContentProblems::Attempt([&] { LoadEntry(contentDir, entry); });
}

void SpriteLibrary::LoadEntry(const std::filesystem::path& contentDir, const JsonReader& entry) {
    Sprite s;
    s.name = entry.String("name");
    std::string file = entry.String("file");
    s.file = (contentDir / file).string();
    // The error-code form: a name the system cannot take (too long, say) is a content fault, not a crash.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(s.file, ec))
        entry.Field("file").Fail("no such file: " + file + (ec ? " (" + ec.message() + ")" : ""));
    if (std::string tooLarge = ContentLimits::SizeProblem(s.file, ContentLimits::kMaxPictureBytes); !tooLarge.empty())
        entry.Field("file").Fail(file + ": " + tooLarge);
    s.size = ReadPair(entry.Field("size"), {0, 1000});
    // The range above starts at 0, so a zero side has to be refused separately.
    if (s.size.x <= 0 || s.size.y <= 0) entry.Field("size").Fail("sizes must be positive");
    if (auto pivot = entry.OptionalField("pivot")) s.pivot = ReadPair(*pivot, {-10, 10});
    // Checked here because Add itself silently replaces a sprite of the same name.
    if (_sprites.count(s.name)) entry.Field("name").Fail("a sprite named \"" + s.name + "\" already exists");
    // Comes last, so an entry that fails a check leaves the map untouched.
    Add(std::move(s));
}

void SpriteLibrary::Add(Sprite sprite) {
    // Copied first, since the move below empties the sprite the key comes from.
    std::string name = sprite.name;
    // Replacing an entry swaps only the map's pointer; holders of the earlier SpritePtr keep their
    // old sprite alive.
    _sprites[name] = std::make_shared<const Sprite>(std::move(sprite));
}

// An unknown name gives nullptr and adds nothing to the map.
SpritePtr SpriteLibrary::Find(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second;
}

}  // namespace engine
