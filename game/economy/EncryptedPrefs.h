#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace engine {
class Preferences;
}

namespace game {

// The one way persistent values are written and read. Each value is kept as its text, AES-128-CBC
// encrypted (zero IV, PKCS#7) and Base64 encoded, stored as a string preference under the plain key.
// A stored value that does not decode reads back as the caller's default, like a missing key.
// Setters only change the store in memory; the owner of the store decides when to Save().
class EncryptedPrefs {
public:
    static constexpr const char* kSettingsKey = "prefs_key";
    static constexpr const char* kEnvironmentVariable = "COGWORK_PREFS_KEY";

    // key16 must be 16 ASCII letters or digits (std::invalid_argument otherwise).
    // A null store turns every getter into "return the default" and every setter into a no-op.
    static void Configure(engine::Preferences* store, std::string key16);
    // Detaches the store, e.g. when the application shuts down.
    static void Unconfigure();
    // The configured store, or null, and its key.
    static engine::Preferences* Store() { return _store; }
    static const std::string& Key() { return _key; }
    // Writes the store to disk now (the settings' save asks for it); false when that failed or there is
    // no store.
    static bool Flush();

    // The key from the settings' "prefs_key", unless envValue (the COGWORK_PREFS_KEY value) is set
    // and non-empty. Throws std::invalid_argument naming the source when the key is missing or bad.
    static std::string ResolveKey(const nlohmann::json& settings, const char* envValue);

    // Empty string when no key is configured.
    static std::string Encrypt(const std::string& plain);
    // nullopt when the text is not Base64, does not decrypt, or no key is configured.
    static std::optional<std::string> Decrypt(const std::string& stored);

    static void SetEncryptedString(const std::string& key, const std::string& value);
    static std::string GetEncryptedString(const std::string& key, const std::string& defaultValue = "");

    static void SetEncryptedInt(const std::string& key, int32_t value);
    static int32_t GetEncryptedInt(const std::string& key, int32_t defaultValue = 0);

    static void SetEncryptedFloat(const std::string& key, float value);
    static float GetEncryptedFloat(const std::string& key, float defaultValue = 0.0f);

    // Parsers for the decrypted text, exposed so their edge cases can be checked directly.
    static std::optional<int32_t> ParseInt(const std::string& text);
    static std::optional<float> ParseFloat(const std::string& text);
    static std::string FormatFloat(float value);

private:
    static std::optional<std::string> ReadDecrypted(const std::string& key);

    static engine::Preferences* _store;
    static std::string _key;
};

}  // namespace game
