/*
 * Turns bytes into text and back by regrouping bits, three bytes to four characters of six bits
 * each. Encode looks characters up in the alphabet, and Decode uses the reverse table built from
 * that same alphabet at compile time. Decode checks length and padding before it reads any
 * characters.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> MakeReverseTable() {
    std::array<int8_t, 256> table{};
    table.fill(kInvalid);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr std::array<int8_t, 256> kReverse = MakeReverseTable();

// The cast to unsigned keeps characters above 127 from becoming negative indexes.
int SextetOf(char c) {
    return kReverse[static_cast<uint8_t>(c)];
}

// Counts every trailing '=', so "====" gives 4 and is refused by Decode's limit of two.
size_t CountPadding(std::string_view text) {
    size_t pad = 0;
    while (pad < text.size() && text[text.size() - 1 - pad] == kPad) {
        ++pad;
    }
    return pad;
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes 77, 97, 110 split into 19, 22, 5, 46, which gives "TWFu".
        uint32_t triple = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(triple >> 18) & 0x3F]);
        out.push_back(kAlphabet[(triple >> 12) & 0x3F]);
        out.push_back(kAlphabet[(triple >> 6) & 0x3F]);
        out.push_back(kAlphabet[triple & 0x3F]);
    }
    size_t rest = bytes.size() - i;
    if (rest == 0) {
        return out;
    }
    // Missing bytes count as zero bits: 77 alone gives 19 and 16, so "TQ==".
    uint32_t triple = uint32_t{bytes[i]} << 16;
    if (rest == 2) {
        triple |= uint32_t{bytes[i + 1]} << 8;
    }
    out.push_back(kAlphabet[(triple >> 18) & 0x3F]);
    out.push_back(kAlphabet[(triple >> 12) & 0x3F]);
    out.push_back(rest == 2 ? kAlphabet[(triple >> 6) & 0x3F] : kPad);
    out.push_back(kPad);
    return out;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    // An empty text passes this and decodes to no bytes.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t pad = CountPadding(text);
    if (pad > 2) {
        return std::nullopt;
    }
    std::string_view body = text.substr(0, text.size() - pad);
    std::vector<uint8_t> out;
    out.reserve(body.size() * 3 / 4);
    uint32_t bits = 0;
    int bitCount = 0;
    for (char c : body) {
        int sextet = SextetOf(c);
        if (sextet == kInvalid) {
            return std::nullopt;  // also catches '=' in the middle
        }
        // Old bits may shift off the top, as at most the low 12 are still needed. For "TQ==", 19
        // and 16 make 1232; shifted right by 4 that gives 77, and the low four bits are zero.
        // "TR==" leaves a 1 there and is refused.
        bits = (bits << 6) | static_cast<uint32_t>(sextet);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>((bits >> bitCount) & 0xFF));
        }
    }
    // Leftover bits (2 with "==", 4 with "=") must be zero, or two texts would decode alike.
    if ((bits & ((1u << bitCount) - 1)) != 0) {
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
