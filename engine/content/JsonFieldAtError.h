#pragma once
// Where in a JSON text the parser gave up, as a field path ("waves[3].enemies[0].count"): the parser's own
// message for a number too large for a double names neither the place nor the field.
#include <string>

namespace engine {

class JsonFieldAtError {
public:
    // The path of the value the parse of text stops at; empty when it stops at the top or parses whole.
    static std::string Find(const std::string& text);
};

}  // namespace engine
