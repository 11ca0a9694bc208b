/*
 * Puts everything a gear draws on one sorting layer: Init starts with "Default", and
 * SetSortingLayer can move it again, as GearPlace does when it takes the gear.
 */
#include "game/gears/Gear.h"

#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace game {

void Gear::Init() {
    GameItemBase::Init();
    SetSortingLayer(engine::SortingLayers::NameToID("Default"));
}

void Gear::SetSortingLayer(int sortingLayer) {
    for (auto* sr : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->sortingLayer = sortingLayer;
    for (auto* text : gameObject().GetComponentsInChildren<engine::WorldText>(true)) text->sortingLayer = sortingLayer;
}

}  // namespace game
