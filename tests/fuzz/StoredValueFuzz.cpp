// The stored-value decoder: any stored text decodes or reads as the default, and every text stored
// decodes back to itself.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/crypto/Base64.h"
#include "game/economy/EncryptedPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::EncryptedPrefs;
    static const bool configured = [] {
        EncryptedPrefs::Configure(nullptr, "CogworkOffice024");
        return true;
    }();
    (void)configured;
    const std::string text = fuzz_support::Text(data, size);

    engine::Base64::Decode(text);
    if (auto plain = EncryptedPrefs::Decrypt(text)) {
        EncryptedPrefs::ParseInt(*plain);
        EncryptedPrefs::ParseFloat(*plain);
    }
    EncryptedPrefs::ParseFloat(text);
    if (auto value = EncryptedPrefs::ParseInt(text)) {
        if (EncryptedPrefs::ParseInt(std::to_string(*value)) != value) std::abort();
    }
    // What we store we can read back, whatever the text.
    auto back = EncryptedPrefs::Decrypt(EncryptedPrefs::Encrypt(text));
    if (!back || *back != text) std::abort();
    return 0;
}
