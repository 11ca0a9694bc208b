/*
 * Checks AES-128 in CBC mode, first within the process and then against the openssl command line
 * tool. Encrypt throws on a key of the wrong size, while Decrypt returns an empty optional for a
 * bad key, length or padding. Cipher bytes pass through Base64 wherever they are compared or
 * exchanged as text. The command line tests go both ways through a temporary file and a pipe, and
 * are skipped where the tool is not installed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"

namespace {

// Copies the characters without a terminating zero, so a sixteen-letter key is exactly sixteen
// bytes.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

const std::vector<uint8_t> kKey = Bytes("abcdefghijklmnop");

TEST(Aes128CbcTest, KnownValueForZero) {
    EXPECT_EQ(engine::Base64::Encode(engine::Aes128Cbc::Encrypt(kKey, Bytes("0"))),
              "sRJfncm2YsACbVcEHvx9Lw==");
}

TEST(Aes128CbcTest, OutputIsAlwaysOneBlockLongerThanWholeBlocksOfInput) {
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        std::vector<uint8_t> plain(n, 'x');
        std::vector<uint8_t> cipher = engine::Aes128Cbc::Encrypt(kKey, plain);
        // Padding is always added: 15 bytes give 16 * (0 + 1) = 16, but 16 bytes give 16 * (1 + 1)
        // = 32, the second block being all padding.
        EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1)) << "n = " << n;
        auto back = engine::Aes128Cbc::Decrypt(kKey, cipher);
        ASSERT_TRUE(back.has_value()) << "n = " << n;
        EXPECT_EQ(*back, plain) << "n = " << n;
    }
}

TEST(Aes128CbcTest, SameInputGivesSameOutput) {
    EXPECT_EQ(engine::Aes128Cbc::Encrypt(kKey, Bytes("gears")),
              engine::Aes128Cbc::Encrypt(kKey, Bytes("gears")));
}

TEST(Aes128CbcTest, RejectsLengthsThatAreNotWholeBlocks) {
    // Zero is refused too, since even an empty text encrypts to one block.
    for (size_t n : {0u, 1u, 15u, 17u, 33u}) {
        EXPECT_FALSE(engine::Aes128Cbc::Decrypt(kKey, std::vector<uint8_t>(n, 0)).has_value()) << "n = " << n;
    }
}

TEST(Aes128CbcTest, RejectsBadPadding) {
    // 17 bytes: the last block decrypts to "0" followed by fifteen 0x0f. In CBC, flipping a bit of
    // the previous cipher block flips the same bit of that plain block, so the padding is known.
    std::vector<uint8_t> cipher = engine::Aes128Cbc::Encrypt(kKey, Bytes("0123456789abcdef0"));
    ASSERT_EQ(cipher.size(), 32u);
    const std::array<uint8_t, 3> kLastBytes = {0x00, 0x11, 0x0e};  // zero, above 16, inconsistent
    for (uint8_t last : kLastBytes) {
        std::vector<uint8_t> damaged = cipher;
        // Byte 15 ends the first cipher block and so steers the last plain byte. For 0x11 the mask
        // is 0x0f ^ 0x11 = 0x1e, and 0x0f ^ 0x1e gives 0x11.
        damaged[15] ^= static_cast<uint8_t>(0x0f ^ last);
        EXPECT_FALSE(engine::Aes128Cbc::Decrypt(kKey, damaged).has_value()) << "last byte " << int{last};
    }
}

TEST(Aes128CbcTest, WrongKeyDoesNotGiveTheText) {
    std::vector<uint8_t> cipher = engine::Aes128Cbc::Encrypt(kKey, Bytes("diamonds: 1200"));
    auto other = engine::Aes128Cbc::Decrypt(Bytes("ABCDEFGHIJKLMNOP"), cipher);
    // A wrong key can by chance produce valid padding, so a result is allowed as long as it is not
    // the text.
    EXPECT_TRUE(!other.has_value() || *other != Bytes("diamonds: 1200"));
}

TEST(Aes128CbcTest, KeyMustBeSixteenBytes) {
    EXPECT_THROW(engine::Aes128Cbc::Encrypt(Bytes("short"), Bytes("0")), std::invalid_argument);
    std::vector<uint8_t> cipher = engine::Aes128Cbc::Encrypt(kKey, Bytes("0"));
    EXPECT_FALSE(engine::Aes128Cbc::Decrypt(Bytes("abcdefghijklmnopq"), cipher).has_value());
}

// The stored values must stay readable by standard tools, not only by this code.
class OpenSslCliTest : public ::testing::Test {
  protected:
    static constexpr const char* kOpenSsl = "/usr/bin/openssl";
    // Must be changed together with kKey, as the tool takes the key in hex: 61 is "a" and 70 is
    // "p".
    static constexpr const char* kKeyHex = "6162636465666768696a6b6c6d6e6f70";  // "abcdefghijklmnop"

    void SetUp() override {
        if (!std::filesystem::exists(kOpenSsl)) {
            // The skip leaves SetUp here with _file still empty. TearDown runs all the same, hence
            // its check.
            GTEST_SKIP() << kOpenSsl << " is not installed";
        }
        char pattern[] = "/tmp/cogwork-aes-XXXXXX";
        // mkstemp writes the chosen name into pattern, which therefore has to be a writable array.
        // The file is reopened by name later, so the descriptor can be closed.
        int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        close(fd);
        _file = pattern;
    }
    void TearDown() override {
        if (!_file.empty()) {
            std::filesystem::remove(_file);
        }
    }

    std::string RunOpenSsl(const std::string& direction, const std::string& input) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool reads it.
        std::ofstream(_file, std::ios::binary) << input;
        std::string command = std::string(kOpenSsl) + " enc " + direction + " -aes-128-cbc -K " + kKeyHex +
                              " -iv 00000000000000000000000000000000 -base64 -A -in " + _file.string();
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        if (pipe == nullptr) {
            return "";
        }
        std::string output;
        char buffer[256];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            output.append(buffer, n);
        }
        // pclose waits for the tool to end and returns its status, so an error in the tool fails
        // the test even if it printed something.
        EXPECT_EQ(pclose(pipe), 0) << command;
        return output;
    }

    std::filesystem::path _file;
};

// Covers a short text, an empty one, one of exactly a whole block and one with multi-byte UTF-8.
const char* const kCliTexts[] = {"0", "", "2000000000", "exactly16bytes!!",
                                 "Cogwork Office \xe2\x9a\x99 gears"};

TEST_F(OpenSslCliTest, CliDecryptsWhatWeEncrypt) {
    for (const char* text : kCliTexts) {
        std::string stored = engine::Base64::Encode(engine::Aes128Cbc::Encrypt(kKey, Bytes(text)));
        EXPECT_EQ(RunOpenSsl("-d", stored), text);
    }
}

TEST_F(OpenSslCliTest, WeDecryptWhatCliEncrypts) {
    for (const char* text : kCliTexts) {
        std::string stored = RunOpenSsl("-e", text);
        // Base64::Decode refuses line ends, so any that the tool printed are removed first.
        while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) {
            stored.pop_back();
        }
        auto cipher = engine::Base64::Decode(stored);
        ASSERT_TRUE(cipher.has_value()) << stored;
        auto plain = engine::Aes128Cbc::Decrypt(kKey, *cipher);
        ASSERT_TRUE(plain.has_value()) << stored;
        EXPECT_EQ(*plain, Bytes(text));
    }
}

}  // namespace
