#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// AES-128-CBC with an all-zero IV and PKCS#7 padding, through OpenSSL's EVP interface.
// The zero IV makes the output deterministic: the same text under the same key always gives
// the same bytes, which the stored preferences rely on.
class Aes128Cbc {
  public:
    static constexpr size_t kKeySize = 16;
    static constexpr size_t kBlockSize = 16;

    // Throws std::invalid_argument if key16 is not 16 bytes, std::runtime_error if OpenSSL fails.
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> key16, std::span<const uint8_t> plain);

    // nullopt when the key is not 16 bytes, the length is not a positive multiple of the block size,
    // or the padding is wrong.
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> key16,
                                                       std::span<const uint8_t> cipher);
};

}  // namespace engine
