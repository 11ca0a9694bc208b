/*
 * Turns values into text, encrypts and encodes them, and keeps them in a preferences store shared
 * by the whole program. Configure must run first, usually with a key from ResolveKey; until then
 * setters do nothing and getters return their defaults. The int and float setters go through
 * SetEncryptedString, and all getters go through ReadDecrypted, where a failure at any stage
 * becomes nullopt and then the caller's default. Numbers are formatted and parsed independently of
 * the process locale, so a save reads the same under any language setting.
 */
#include "game/economy/EncryptedPrefs.h"

#include <locale.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/prefs/Preferences.h"

namespace game {

// Not owned: the store must stay alive until Unconfigure or another Configure replaces it.
engine::Preferences* EncryptedPrefs::_store = nullptr;

bool EncryptedPrefs::Flush() { return _store && _store->Save(); }
std::string EncryptedPrefs::_key;

namespace {

// AES-128 takes a 16-byte key, and the key's characters are used directly as those bytes.
constexpr size_t kKeyLength = 16;
// Enough significant digits for any float to survive text and back.
constexpr int kFloatDigits = 9;

// Plain comparisons rather than isalnum, whose answer depends on the locale and which is undefined
// for negative char values.
bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns the end of an error sentence, which each caller prefixes with the key's source, or an
// empty string when the key is acceptable.
std::string KeyProblem(const std::string& key) {
    if (key.size() != kKeyLength) {
        return "must be exactly 16 ASCII letters or digits, but has " + std::to_string(key.size()) + " characters";
    }
    for (char c : key) {
        if (!IsAsciiAlnum(c)) {
            return "must contain only ASCII letters or digits";
        }
    }
    return "";
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A view without a copy, so the text must outlive the span.
std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

void EncryptedPrefs::Configure(engine::Preferences* store, std::string key16) {
    // Checked before anything is assigned, so a rejected key leaves the earlier store and key in
    // place.
    std::string problem = KeyProblem(key16);
    if (!problem.empty()) {
        throw std::invalid_argument("EncryptedPrefs key " + problem);
    }
    _store = store;
    _key = std::move(key16);
}

void EncryptedPrefs::Unconfigure() {
    _store = nullptr;
    _key.clear();
}

std::string EncryptedPrefs::ResolveKey(const nlohmann::json& settings, const char* envValue) {
    if (envValue != nullptr && envValue[0] != '\0') {
        std::string key = envValue;
        std::string problem = KeyProblem(key);
        // A bad environment value throws instead of falling back to the settings, so a mistyped
        // override cannot silently select another key.
        if (!problem.empty()) {
            throw std::invalid_argument(std::string("Prefs key from environment variable ") + kEnvironmentVariable +
                                        " " + problem);
        }
        return key;
    }
    auto found = settings.is_object() ? settings.find(kSettingsKey) : settings.end();
    // The order matters: the iterator may be dereferenced only once it is known not to be end().
    if (!settings.is_object() || found == settings.end() || !found->is_string()) {
        throw std::invalid_argument(std::string("Prefs key \"") + kSettingsKey +
                                    "\" is missing from the settings file or is not a string");
    }
    std::string key = found->get<std::string>();
    std::string problem = KeyProblem(key);
    if (!problem.empty()) {
        throw std::invalid_argument(std::string("Prefs key \"") + kSettingsKey + "\" in the settings file " + problem);
    }
    return key;
}

std::string EncryptedPrefs::Encrypt(const std::string& plain) {
    if (_key.empty()) {
        return "";
    }
    return engine::Base64::Encode(engine::Aes128Cbc::Encrypt(BytesOf(_key), BytesOf(plain)));
}

std::optional<std::string> EncryptedPrefs::Decrypt(const std::string& stored) {
    if (_key.empty()) {
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> cipher = engine::Base64::Decode(stored);
    if (!cipher) {
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> plain = engine::Aes128Cbc::Decrypt(BytesOf(_key), *cipher);
    if (!plain) {
        return std::nullopt;
    }
    // Built from the byte range, so zero bytes inside the value are kept.
    return std::string(plain->begin(), plain->end());
}

std::optional<std::string> EncryptedPrefs::ReadDecrypted(const std::string& key) {
    if (_store == nullptr || !_store->HasKey(key)) {
        return std::nullopt;
    }
    // An integer under this key was not written by us; it reads as "" and fails to decrypt.
    return Decrypt(_store->GetString(key));
}

void EncryptedPrefs::SetEncryptedString(const std::string& key, const std::string& value) {
    if (_store != nullptr) {
        _store->SetString(key, Encrypt(value));
    }
}

std::string EncryptedPrefs::GetEncryptedString(const std::string& key, const std::string& defaultValue) {
    return ReadDecrypted(key).value_or(defaultValue);
}

void EncryptedPrefs::SetEncryptedInt(const std::string& key, int32_t value) {
    SetEncryptedString(key, std::to_string(value));
}

int32_t EncryptedPrefs::GetEncryptedInt(const std::string& key, int32_t defaultValue) {
    std::optional<std::string> text = ReadDecrypted(key);
    if (!text) {
        return defaultValue;
    }
    // The default also covers text that decrypts but is not a valid int32.
    return ParseInt(*text).value_or(defaultValue);
}

void EncryptedPrefs::SetEncryptedFloat(const std::string& key, float value) {
    SetEncryptedString(key, FormatFloat(value));
}

float EncryptedPrefs::GetEncryptedFloat(const std::string& key, float defaultValue) {
    std::optional<std::string> text = ReadDecrypted(key);
    if (!text) {
        return defaultValue;
    }
    return ParseFloat(*text).value_or(defaultValue);
}

// Accepts surrounding whitespace, one optional sign and decimal digits only; " +42 " gives 42,
// while "4 2", "-" and "1.0" give nullopt.
std::optional<int32_t> EncryptedPrefs::ParseInt(const std::string& text) {
    std::string_view body = Trim(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return std::nullopt;
    }
    // Magnitude up to 2^31 fits the negative end; anything larger is out of range either way.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (char c : body) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checked after every digit, so magnitude never exceeds ten times 2^31 plus 9 and the
        // int64 cannot overflow, however long the text is.
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    int64_t value = negative ? -magnitude : magnitude;
    // Only 2147483648 without a minus sign is caught here; with one it is the lowest int32 and is
    // accepted.
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<float> EncryptedPrefs::ParseFloat(const std::string& text) {
    std::string_view body = Trim(text);
    if (body.empty()) {
        return std::nullopt;
    }
    std::string owned(body);  // strtof needs a terminated string
    // The C locale, whatever the process locale is, so '.' is always the decimal point.
    locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (cLocale == static_cast<locale_t>(nullptr)) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtof_l sets errno only on an error, so an old value must be cleared first.
    errno = 0;
    float value = strtof_l(owned.c_str(), &end, cLocale);
    // Saved at once, since freelocale may change errno.
    int error = errno;
    freelocale(cLocale);
    // The whole text must be consumed: "1.5x" stops at the x and is rejected, and so is text with
    // no number at all.
    if (end != owned.c_str() + owned.size()) {
        return std::nullopt;
    }
    // Overflow is a failure; we write infinities as "inf". Underflow keeps the tiny value.
    if (error == ERANGE && std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

std::string EncryptedPrefs::FormatFloat(float value) {
    // printf in the C locale, whatever the process locale: one path for every build, since the browser
    // build's standard library has no float to_chars.
    char buffer[64];
    locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (cLocale == static_cast<locale_t>(nullptr)) {
        return "";
    }
    // Switches the locale of this thread only, so other threads keep formatting as before.
    locale_t previous = uselocale(cLocale);
    // Nine significant digits write 0.1f as "0.100000001", which parses back to the same float.
    int length = std::snprintf(buffer, sizeof(buffer), "%.*g", kFloatDigits, static_cast<double>(value));
    // Restored before the free, because a locale still in use by the thread must not be freed.
    uselocale(previous);
    freelocale(cLocale);
    // A length that reaches the buffer size means the text was cut short. The empty result is one
    // ParseFloat rejects, so such a value later reads as the default.
    if (length < 0 || static_cast<size_t>(length) >= sizeof(buffer)) {
        return "";
    }
    return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace game
