/*
 * Encrypts and decrypts whole buffers in one call. Both directions check the key size, make a
 * context for their direction and pass it to Run, which does the cipher work for either. They
 * differ in how failure is told: Encrypt throws, while Decrypt returns nullopt for each failure it
 * detects.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <openssl/evp.h>

#include <array>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

// Lets the unique_ptr free the context on every path, early returns and exceptions included.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

constexpr std::array<uint8_t, Aes128Cbc::kBlockSize> kZeroIv{};

// A fresh context per call: nothing is cached between calls.
CipherCtx NewContext(std::span<const uint8_t> key16, bool encrypt) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) {
        return nullptr;
    }
    // OpenSSL reads 16 bytes from the key pointer without knowing the span's length, so callers
    // must check the size first.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key16.data(), kZeroIv.data(),
                          encrypt ? 1 : 0) != 1) {
        return nullptr;
    }
    return ctx;
}

// Runs update + final over the input; nullopt if OpenSSL reports a failure (bad padding on decrypt).
std::optional<std::vector<uint8_t>> Run(EVP_CIPHER_CTX* ctx, std::span<const uint8_t> input) {
    // OpenSSL takes lengths as int; the block held back keeps the output size within int too.
    if (input.size() > static_cast<size_t>(INT_MAX) - Aes128Cbc::kBlockSize) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so 16 bytes in make 32 out and the extra block is needed in
    // full.
    std::vector<uint8_t> out(input.size() + Aes128Cbc::kBlockSize);
    int written = 0;
    // EVP_CipherUpdate wants a valid pointer even for empty input.
    static constexpr uint8_t kNothing = 0;
    const uint8_t* in = input.empty() ? &kNothing : input.data();
    if (EVP_CipherUpdate(ctx, out.data(), &written, in, static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int tail = 0;
    // The last block comes out here, after what update wrote: for 5 bytes encrypted, update writes
    // 0 and this writes 16.
    if (EVP_CipherFinal_ex(ctx, out.data() + written, &tail) != 1) {
        return std::nullopt;
    }
    // Cuts the buffer to the bytes really written; decrypting always leaves some spare.
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
    return out;
}

}  // namespace

std::vector<uint8_t> Aes128Cbc::Encrypt(std::span<const uint8_t> key16, std::span<const uint8_t> plain) {
    if (key16.size() != kKeySize) {
        throw std::invalid_argument("AES-128 key must be 16 bytes, got " + std::to_string(key16.size()));
    }
    CipherCtx ctx = NewContext(key16, true);
    if (!ctx) {
        throw std::runtime_error("OpenSSL could not set up AES-128-CBC encryption");
    }
    std::optional<std::vector<uint8_t>> out = Run(ctx.get(), plain);
    if (!out) {
        throw std::runtime_error("OpenSSL AES-128-CBC encryption failed");
    }
    return std::move(*out);
}

std::optional<std::vector<uint8_t>> Aes128Cbc::Decrypt(std::span<const uint8_t> key16,
                                                       std::span<const uint8_t> cipher) {
    // Padding makes even an empty text one full block, so empty input can't be a valid cipher
    // text.
    if (key16.size() != kKeySize || cipher.empty() || cipher.size() % kBlockSize != 0) {
        return std::nullopt;
    }
    CipherCtx ctx = NewContext(key16, false);
    if (!ctx) {
        return std::nullopt;
    }
    return Run(ctx.get(), cipher);
}

}  // namespace engine
