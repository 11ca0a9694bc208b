/*
 * Exercises the storing of ints, strings and floats as encrypted text in a preferences file. The
 * fixture points the static EncryptedPrefs at a fresh store in a temporary directory; setters turn
 * a value into text, encrypt it and store the base64, and getters undo those steps or hand back
 * the caller's default. Tests write through the setters, or plant chosen text in the store to try
 * the readers alone. The store and key are shared static state, so Configure has to run before a
 * value can be kept. The key lookup tests work on JSON and strings and need no store.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/EncryptedPrefs.h"

namespace {

namespace fs = std::filesystem;
using game::EncryptedPrefs;

// AES-128 takes 16 bytes, and Configure accepts only 16 letters or digits. The tests also copy
// exactly 16 bytes from this pointer, so a shorter text here would be read past its end.
constexpr const char* kTestKey = "abcdefghijklmnop";

class EncryptedPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/cogwork-encprefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        _prefs = std::make_unique<engine::Preferences>(_dir / "prefs.json");
        EncryptedPrefs::Configure(_prefs.get(), kTestKey);
    }
    void TearDown() override {
        // EncryptedPrefs keeps the raw pointer it was given, so it is detached here, before the
        // fixture frees _prefs; otherwise the next user of the static class could reach a dead
        // store.
        EncryptedPrefs::Configure(nullptr, kTestKey);
        fs::remove_all(_dir);
    }

    // Stores raw bytes as if written by EncryptedPrefs, to plant exact decrypted texts.
    void StoreRaw(const std::string& key, const std::string& plain) {
        std::vector<uint8_t> keyBytes(kTestKey, kTestKey + 16);
        std::vector<uint8_t> bytes(plain.begin(), plain.end());
        // Same path as a setter: encrypt, then base64. Unlike SetEncryptedInt or SetEncryptedFloat
        // it takes any text, including text those would never produce, such as " 42 ".
        _prefs->SetString(key, engine::Base64::Encode(engine::Aes128Cbc::Encrypt(keyBytes, bytes)));
    }

    fs::path _dir;
    std::unique_ptr<engine::Preferences> _prefs;
};

TEST_F(EncryptedPrefsTest, AbsentKeyGivesDefault) {
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("gold", 25), 25);
    // Without a second argument the getters fall back to 0, an empty string and 0.0f.
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("gold"), 0);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedString("name", "Ada"), "Ada");
    EXPECT_EQ(EncryptedPrefs::GetEncryptedString("name"), "");
    EXPECT_EQ(EncryptedPrefs::GetEncryptedFloat("speed", 1.5f), 1.5f);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedFloat("speed"), 0.0f);
}

TEST_F(EncryptedPrefsTest, IntsRoundTrip) {
    const int32_t kValues[] = {
        0, 1, -1, 2000000000, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    for (int32_t value : kValues) {
        EncryptedPrefs::SetEncryptedInt("gold", value);
        // The default 25 is not among the values, so a failed read cannot pass for a good one.
        EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("gold", 25), value);
    }
}

TEST_F(EncryptedPrefsTest, StoredFormIsBase64OfCipherOfDecimalText) {
    EncryptedPrefs::SetEncryptedInt("gold", 0);
    std::string stored = _prefs->GetString("gold");
    // "0" is one byte, padded to a 16-byte block. Base64 turns 16 bytes into 24 characters, and
    // the last group holds a single byte, hence the "==" at the end.
    EXPECT_EQ(stored.size(), 24u);
    EXPECT_EQ(stored.substr(22), "==");
    // The fixed text pins key handling, cipher mode, IV and padding together. A change to one of
    // them would leave existing saves unreadable, and a plain round trip would not notice.
    EXPECT_EQ(stored, "sRJfncm2YsACbVcEHvx9Lw==");
    EXPECT_EQ(EncryptedPrefs::Decrypt(stored), "0");
    EncryptedPrefs::SetEncryptedInt("big", -1234567);
    EXPECT_EQ(EncryptedPrefs::Decrypt(_prefs->GetString("big")), "-1234567");
}

TEST_F(EncryptedPrefsTest, SameValueGivesIdenticalStoredText) {
    EncryptedPrefs::SetEncryptedString("a", "Cogwork");
    EncryptedPrefs::SetEncryptedString("b", "Cogwork");
    // Equal text under two preference names gives equal stored text, so neither the name nor a
    // random part enters the encryption.
    EXPECT_EQ(_prefs->GetString("a"), _prefs->GetString("b"));
    EXPECT_NE(_prefs->GetString("a"), "Cogwork");
}

TEST_F(EncryptedPrefsTest, EmptyStringIsOneBlock) {
    EncryptedPrefs::SetEncryptedString("name", "");
    // Padding is added even to empty text, so it fills one whole block. That keeps a stored empty
    // string distinct from an absent key: the getter returns "" and not "dflt".
    EXPECT_EQ(_prefs->GetString("name").size(), 24u);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedString("name", "dflt"), "");
}

TEST_F(EncryptedPrefsTest, StringsRoundTrip) {
    // The second text fills a block exactly, so its padding takes a second block; the third has
    // bytes above 0x7f; the last needs 100 bytes padded to 112, seven blocks.
    const std::string kTexts[] = {"x", "exactly16bytes!!", "\xe2\x9a\x99 gears & springs",
                                  std::string(100, 'z')};
    for (const std::string& text : kTexts) {
        EncryptedPrefs::SetEncryptedString("s", text);
        EXPECT_EQ(EncryptedPrefs::GetEncryptedString("s", "dflt"), text);
    }
}

TEST_F(EncryptedPrefsTest, StringWrittenValueReadsAsInt) {
    EncryptedPrefs::SetEncryptedString("gold", "12");
    // No type is stored with a value. An int is only its decimal text, so "12" written as a string
    // reads back as 12.
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("gold", 25), 12);
}

TEST_F(EncryptedPrefsTest, SurvivesSaveAndReload) {
    EncryptedPrefs::SetEncryptedInt("gold", 777);
    ASSERT_TRUE(_prefs->Save()) << _prefs->LastError();
    // A second store on the same path has nothing in memory, so the 777 can only come from the
    // file that Save wrote.
    engine::Preferences reloaded(_dir / "prefs.json");
    ASSERT_EQ(reloaded.Load().status, engine::Preferences::LoadResult::Status::Ok);
    EncryptedPrefs::Configure(&reloaded, kTestKey);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("gold"), 777);
}

struct IntCase {
    const char* text;
    int32_t expected;
};

// Outer whitespace, one sign and leading zeros are accepted; otherwise the whole text must be
// digits. A value out of range gives the default and is neither clamped nor wrapped: "2147483648"
// is one above the maximum and reads as 25.
TEST_F(EncryptedPrefsTest, IntTextParsing) {
    constexpr int32_t kDefault = 25;
    const IntCase kCases[] = {
        {" 42 ", 42},
        {"\t-7\n", -7},
        {"+5", 5},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"None", kDefault},
        {"4.2", kDefault},
        {"1e3", kDefault},
        {"1,000", kDefault},
        {"1 000", kDefault},
        {"2147483648", kDefault},
        {"-2147483649", kDefault},
        {"99999999999999999999", kDefault},
        {"", kDefault},
        {"   ", kDefault},
        {"+", kDefault},
        {"-", kDefault},
        {"+-1", kDefault},
        {"--1", kDefault},
        {"- 1", kDefault},
        {"0x10", kDefault},
        {"12abc", kDefault},
        {"\xef\xbc\x91\xef\xbc\x92", kDefault},  // full-width digits
    };
    for (const IntCase& c : kCases) {
        StoreRaw("gold", c.text);
        EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("gold", kDefault), c.expected)
            << "text: '" << c.text << "'";
    }
}

TEST_F(EncryptedPrefsTest, FloatsRoundTripExactly) {
    // Covers both zeros, the smallest subnormal, both ends of the range and infinity, where a text
    // form with too few digits or too narrow a range would lose the value.
    const float kValues[] = {0.0f,    -0.0f,        0.1f,     1.5f,
                             -3.25f,  123456.789f,  1e-30f,   FLT_MAX,
                             FLT_MIN, FLT_TRUE_MIN, -FLT_MAX, std::numeric_limits<float>::infinity()};
    for (float value : kValues) {
        EncryptedPrefs::SetEncryptedFloat("speed", value);
        float back = EncryptedPrefs::GetEncryptedFloat("speed", 42.0f);
        EXPECT_EQ(back, value) << EncryptedPrefs::FormatFloat(value);
        // -0.0f compares equal to 0.0f, so the sign has to be checked on its own.
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << EncryptedPrefs::FormatFloat(value);
    }
}

TEST_F(EncryptedPrefsTest, FloatTextIsGeneralFormatWithNineDigits) {
    const float kValues[] = {0.1f, 1.5f, 100.0f, 1e10f, 3e-7f, -2.5f, 16777216.0f};
    for (float value : kValues) {
        char expected[64];
        // Nine significant digits are enough to get any finite float back exactly. 0.1f becomes
        // "0.100000001", while 100.0f stays "100" and 1e10f becomes "1e+10".
        std::snprintf(expected, sizeof(expected), "%.9g", static_cast<double>(value));
        EncryptedPrefs::SetEncryptedFloat("speed", value);
        EXPECT_EQ(EncryptedPrefs::Decrypt(_prefs->GetString("speed")), std::string(expected));
    }
}

struct FloatCase {
    const char* text;
    float expected;
};

TEST_F(EncryptedPrefsTest, FloatTextParsing) {
    constexpr float kDefault = 42.0f;
    // Hexadecimal floats are read, 0x1p3 being 1 times 2 to the 3rd, although the int reader
    // refuses "0x10". "1e99" is too large for a float and gives the default, not infinity.
    const FloatCase kCases[] = {
        {" 2.5 ", 2.5f},     {"+1e3", 1000.0f},  {"-.5", -0.5f},     {"7", 7.0f},        {"0x1p3", 8.0f},
        {"", kDefault},      {"  ", kDefault},   {"abc", kDefault},  {"2.5x", kDefault}, {"2,5", kDefault},
        {"1.5 2", kDefault}, {"1e99", kDefault}, {"None", kDefault},
    };
    for (const FloatCase& c : kCases) {
        StoreRaw("speed", c.text);
        EXPECT_EQ(EncryptedPrefs::GetEncryptedFloat("speed", kDefault), c.expected)
            << "text: '" << c.text << "'";
    }
    // NaN is unequal to itself, so it cannot sit in the table above, which compares with
    // EXPECT_EQ.
    StoreRaw("speed", "nan");
    EXPECT_TRUE(std::isnan(EncryptedPrefs::GetEncryptedFloat("speed", kDefault)));
}

TEST_F(EncryptedPrefsTest, DamagedStoredTextGivesDefault) {
    std::vector<uint8_t> keyBytes(kTestKey, kTestKey + 16);
    // CBC: flipping the first block's last byte sets the plain last byte to 0x20, which is bad padding.
    std::vector<uint8_t> badPadding = engine::Aes128Cbc::Encrypt(keyBytes, std::vector<uint8_t>(17, '1'));
    // Seventeen bytes leave one in the second block, followed by 15 padding bytes of 0x0f. CBC
    // XORs the first cipher block into the second plain block, so this change turns the final 0x0f
    // into 0x20, or 32, more than a 16-byte block can hold.
    badPadding[15] ^= 0x0f ^ 0x20;
    // Between them the entries break the base64 form, the whole-block length and the padding.
    const std::string kStored[] = {
        "not base64!",
        "12",
        "",
        "sRJfncm2YsACbVcEHvx9Lw=",                            // truncated
        "sRJfncm2YsACbVcEHvx9Lw==sRJf",                       // trailing junk
        engine::Base64::Encode(std::vector<uint8_t>(15, 1)),  // not a whole block
        engine::Base64::Encode(badPadding),
    };
    for (const std::string& stored : kStored) {
        _prefs->SetString("gold", stored);
        EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("gold", 25), 25) << stored;
        EXPECT_EQ(EncryptedPrefs::GetEncryptedString("gold", "dflt"), "dflt") << stored;
        EXPECT_EQ(EncryptedPrefs::GetEncryptedFloat("gold", 4.5f), 4.5f) << stored;
        // Decrypt returns an optional, so a failure stays distinct from text that decrypts to an
        // empty string.
        EXPECT_FALSE(EncryptedPrefs::Decrypt(stored).has_value()) << stored;
    }
}

TEST_F(EncryptedPrefsTest, PlainIntegerPreferenceGivesDefault) {
    _prefs->SetInt("gold", 100);
    // The plain 100 is not taken over as a balance; what was not written encrypted counts as
    // unreadable.
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("gold", 25), 25);
}

TEST_F(EncryptedPrefsTest, ValueWrittenUnderAnotherKeyIsNotReadable) {
    EncryptedPrefs::SetEncryptedString("name", "Ada Lovelace, chief engineer");
    EncryptedPrefs::Configure(_prefs.get(), "ABCDEFGHIJKLMNOP");
    // A wrong key usually breaks the padding and gives "dflt", but by chance the padding can look
    // valid and yield garbage. The test therefore asks only that the original text does not come
    // back.
    EXPECT_NE(EncryptedPrefs::GetEncryptedString("name", "dflt"), "Ada Lovelace, chief engineer");
}

TEST_F(EncryptedPrefsTest, WithoutStoreGettersGiveDefaultsAndSettersDoNothing) {
    EncryptedPrefs::Configure(nullptr, kTestKey);
    EncryptedPrefs::SetEncryptedInt("gold", 5);
    EncryptedPrefs::SetEncryptedString("name", "x");
    EncryptedPrefs::SetEncryptedFloat("speed", 2.0f);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("gold", 25), 25);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedString("name", "dflt"), "dflt");
    EXPECT_EQ(EncryptedPrefs::GetEncryptedFloat("speed", 1.0f), 1.0f);
    // Looks into the store that was configured earlier, to show that the setters did not go on
    // writing to it.
    EXPECT_FALSE(_prefs->HasKey("gold"));
    EXPECT_FALSE(_prefs->HasKey("name"));
    EXPECT_FALSE(_prefs->HasKey("speed"));
}

TEST_F(EncryptedPrefsTest, ConfigureRejectsBadKey) {
    EXPECT_THROW(EncryptedPrefs::Configure(_prefs.get(), "short"), std::invalid_argument);
    // This key has the right length of 16, so only the symbol can cause the rejection.
    EXPECT_THROW(EncryptedPrefs::Configure(_prefs.get(), "abcdefghijklmno!"), std::invalid_argument);
}

TEST(EncryptedPrefsKeyTest, EnvironmentOverridesSettings) {
    const nlohmann::json settings = {{"prefs_key", "SettingsKey12345"}, {"other", 1}};
    EXPECT_EQ(EncryptedPrefs::ResolveKey(settings, nullptr), "SettingsKey12345");
    // An empty environment value counts as unset, just like null, and the settings key is used.
    EXPECT_EQ(EncryptedPrefs::ResolveKey(settings, ""), "SettingsKey12345");
    EXPECT_EQ(EncryptedPrefs::ResolveKey(settings, "EnvKey0123456789"), "EnvKey0123456789");
    // With a key from the environment the settings need not hold one at all.
    EXPECT_EQ(EncryptedPrefs::ResolveKey(nlohmann::json::object(), "EnvKey0123456789"), "EnvKey0123456789");
}

struct BadKeyCase {
    const char* name;
    nlohmann::json settings;
    const char* env;
    // Text that the exception message has to contain, so whoever reads it knows which source to
    // correct.
    const char* sourceInMessage;
};

TEST(EncryptedPrefsKeyTest, BadKeysAreRejectedNamingTheirSource) {
    const nlohmann::json good = {{"prefs_key", "SettingsKey12345"}};
    // Most wrong characters sit in keys of the right length, so length cannot explain their
    // rejection; the non-ASCII one is 14 characters plus a two-byte letter, 16 bytes. The
    // environment cases carry good settings, which shows that a bad environment key is an error
    // and not a reason to fall back.
    const BadKeyCase kCases[] = {
        {"15 chars in settings", {{"prefs_key", "SettingsKey1234"}}, nullptr, "settings"},
        {"17 chars in settings", {{"prefs_key", "SettingsKey123456"}}, nullptr, "settings"},
        {"symbol in settings", {{"prefs_key", "SettingsKey1234!"}}, nullptr, "settings"},
        {"space in settings", {{"prefs_key", "Settings Key1234"}}, nullptr, "settings"},
        {"non-ASCII in settings", {{"prefs_key", "SettingsKey123\xc3\xa9"}}, nullptr, "settings"},
        {"missing in settings", nlohmann::json::object(), nullptr, "settings"},
        {"not a string in settings", {{"prefs_key", 1234567890123456}}, nullptr, "settings"},
        {"settings not an object", nlohmann::json::array(), nullptr, "settings"},
        {"15 chars in environment", good, "EnvKey012345678", "COGWORK_PREFS_KEY"},
        {"symbol in environment", good, "EnvKey012345678-", "COGWORK_PREFS_KEY"},
    };
    for (const BadKeyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // EXPECT_THROW would check only the type; catching by hand gives access to the message.
        try {
            EncryptedPrefs::ResolveKey(c.settings, c.env);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.sourceInMessage), std::string::npos) << e.what();
        }
    }
}

#ifdef COGWORK_TEST_CONTENT_DIR
TEST(EncryptedPrefsKeyTest, ShippedSettingsHoldAValidKey) {
    std::ifstream in(fs::path(COGWORK_TEST_CONTENT_DIR) / "settings.json");
    ASSERT_TRUE(in) << "content/settings.json is missing";
    nlohmann::json settings = nlohmann::json::parse(in);
    // Null stands for an unset variable, so the key can come only from the settings file.
    EXPECT_EQ(EncryptedPrefs::ResolveKey(settings, nullptr).size(), 16u);
}
#endif

}  // namespace

// The stored form must stay readable by standard tools, so a save can be inspected by hand.
TEST_F(EncryptedPrefsTest, StoredValueDecryptsWithTheOpensslTool) {
    // Skips instead of failing, since a machine without the tool says nothing about the stored
    // form.
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "the openssl tool is not installed";
    EncryptedPrefs::SetEncryptedInt("soft_money", 2000000000);
    std::string stored = _prefs->GetString("soft_money");
    std::string keyHex;
    // The -K option wants hex, two digits a byte: 'a' becomes "61". Unsigned matters because a
    // negative char would be widened and print more than two digits.
    for (unsigned char c : std::string(kTestKey)) {
        char byte[3];
        std::snprintf(byte, sizeof byte, "%02x", c);
        keyHex += byte;
    }
    // Only fixed test data goes into the command.
    std::string command = "printf '%s' '" + stored + "' | openssl enc -d -aes-128-cbc -K " + keyHex +
                          " -iv 00000000000000000000000000000000 -base64 -A";
    // The -A option makes openssl read the base64 as a single line, which it needs because printf
    // adds no newline. The zero IV has to match the one used for storing.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string plain;
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, pipe)) plain += buffer;
    // Checked after the output is read to its end. The tool exits with an error on bad padding, so
    // 0 means the final block was well formed.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(plain, "2000000000");
}
