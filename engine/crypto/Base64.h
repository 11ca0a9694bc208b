#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard RFC 4648 Base64 with '=' padding and no line breaks.
class Base64 {
  public:
    static std::string Encode(std::span<const uint8_t> bytes);

    // Strict: rejects anything Encode could not have produced (wrong length, foreign characters,
    // misplaced padding, stray bits in the last character).
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
