#pragma once
// Definition records are read-only data owned by the content; the code looks them up and never changes them.
#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/render/Sprite.h"

namespace game {

// Base of the definitions of game items.
struct GameItemSO {
    virtual ~GameItemSO() = default;
    std::string Id;        // the record's key in the content files
    std::string ItemName;  // for employees also the key of their saved records
    engine::SpritePtr ItemIcon;
    engine::TemplatePtr ItemPrefab;  // carries a GameItemBase whose ItemSO is this record
};

}  // namespace game
