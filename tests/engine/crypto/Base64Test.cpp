#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto/Base64.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648 section 10, covering every padding case.
constexpr Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesRfcVectors) {
    for (const Vector& v : kRfcVectors) {
        EXPECT_EQ(engine::Base64::Encode(Bytes(v.plain)), v.encoded) << "plain: " << v.plain;
    }
}

TEST(Base64Test, DecodesRfcVectors) {
    for (const Vector& v : kRfcVectors) {
        auto decoded = engine::Base64::Decode(v.encoded);
        ASSERT_TRUE(decoded.has_value()) << v.encoded;
        EXPECT_EQ(*decoded, Bytes(v.plain)) << v.encoded;
    }
}

TEST(Base64Test, AllByteValuesRoundTripWithStandardAlphabet) {
    std::vector<uint8_t> all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<uint8_t>(b));
    }
    std::string encoded = engine::Base64::Encode(all);
    EXPECT_NE(encoded.find('+'), std::string::npos);
    EXPECT_NE(encoded.find('/'), std::string::npos);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    auto decoded = engine::Base64::Decode(encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, all);
}

TEST(Base64Test, HighBytesEncodeToTheEndOfTheAlphabet) {
    EXPECT_EQ(engine::Base64::Encode(std::vector<uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
    EXPECT_EQ(engine::Base64::Encode(std::vector<uint8_t>{0xFF}), "/w==");
}

TEST(Base64Test, RejectsAnythingEncodeCannotProduce) {
    const char* kBad[] = {
        "Zg=",       // length not a multiple of 4
        "Zm9vY",     // length not a multiple of 4
        "Z===",      // three padding characters
        "====",      // padding only
        "Zg==Zg==",  // padding in the middle
        "Z=g=",      // padding inside the final quantum
        "Zm9v!A==",  // character outside the alphabet
        "Zm9v YQ=",  // space
        "Zm9vYg==\n",
        "Zm-v",  // URL-safe alphabet
        "Zm_v",
        "Zh==",  // unused bits of the last character not zero
        "Zm9=",  // unused bits of the last character not zero
    };
    for (const char* text : kBad) {
        EXPECT_FALSE(engine::Base64::Decode(text).has_value()) << "accepted: " << text;
    }
    EXPECT_FALSE(engine::Base64::Decode(std::string_view("Zg\0=", 4)).has_value()) << "embedded NUL";
}

}  // namespace
