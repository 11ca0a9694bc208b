#pragma once
// The game's own content, loaded once for every test that builds real scenes or windows from it.
#include <memory>

#include "game/app/GameContent.h"

namespace testing_support {

inline const game::GameContent& SharedContent() {
    static const auto content = std::make_shared<game::GameContent>(COGWORK_TEST_CONTENT_DIR);
    return *content;
}

}  // namespace testing_support
