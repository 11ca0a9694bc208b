#pragma once
#include <string>

namespace engine {

class Sha256 {
public:
    // The SHA-256 digest of bytes as 64 lower-case hex digits; empty if the library could not make one.
    static std::string Hex(const std::string& bytes);
};

}  // namespace engine
