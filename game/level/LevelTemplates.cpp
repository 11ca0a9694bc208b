/*
 * Loads the background strips from JSON and registers an object template for each. The file is
 * read and checked once, at registration; a template's builder then only turns the parsed look
 * into a Background with a child sprite per picture. Sorting layer and order are given once for
 * the file and shared by its strips.
 */
#include "game/level/LevelTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/content/JsonReader.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/GameContent.h"
#include "game/level/Background.h"

namespace game {

namespace {

constexpr const char* kFile = "templates/backgrounds.json";

struct StripLook {
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::vector<engine::SpritePtr> pictures;
};

void BuildStrip(engine::GameObject& root, const StripLook& look) {
    auto& background = root.AddComponent<Background>();
    for (std::size_t i = 0; i < look.pictures.size(); ++i) {
        engine::GameObject& picture = root.CreateChild("Picture " + std::to_string(i + 1));
        auto& sr = picture.AddComponent<engine::SpriteRenderer>();
        sr.sprite = look.pictures[i];
        sr.sortingLayer = look.sortingLayer;
        sr.sortingOrder = look.sortingOrder;
        // Keeps the renderers in the file's picture order, matching the child names, which count
        // from 1.
        background.Sprites.push_back(&sr);
    }
}

}  // namespace

void RegisterLevelTemplates(GameContent& content) {
    std::string display = content.FileName(kFile);
    nlohmann::json doc = engine::JsonReader::LoadFile(content.dir() / kFile, display);
    engine::JsonReader root(doc, display);
    int layer = engine::SortingLayers::NameToID(root.String("sortingLayer", "Background"));
    // A negative ID marks an unknown name; failing here keeps a bad layer from reaching the
    // strips.
    if (layer < 0) root.Field("sortingLayer").Fail("unknown sorting layer");
    int order = root.Int("sortingOrder", 0);
    for (const engine::JsonReader& r : root.ArrayField("backgrounds")) {
        auto look = std::make_shared<StripLook>();
        look->sortingLayer = layer;
        look->sortingOrder = order;
        for (const engine::JsonReader& p : r.ArrayField("pictures")) {
            auto sprite = content.sprites().Find(p.AsString());
            if (!sprite) p.Report("unknown sprite \"" + p.AsString() + "\"");
            look->pictures.push_back(sprite);
        }
        // The carousel slides to the second picture, so a strip needs two.
        if (look->pictures.size() < 2) r.Field("pictures").Fail("a background strip needs at least two pictures");
        // The lambda shares ownership of look, so the parsed values outlive this function and
        // serve each object built from the template.
        content.templates().Register(r.String("template"), [look](engine::GameObject& obj) { BuildStrip(obj, *look); });
    }
}

}  // namespace game
