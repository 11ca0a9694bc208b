/*
 * Fills numbered placeholders in a label pattern in one left-to-right pass. Format copies the
 * plain text, ReadPlaceholder decides whether a brace opens a valid placeholder, and Fixed prints
 * the argument. Inserted text is not scanned again, and whatever is not recognised stays in the
 * output.
 */
#include "game/lobby/LobbyText.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

std::string Fixed(double value, int decimals) {
    char buffer[64];
    // The size limit cuts a very long number to 63 characters instead of overrunning the buffer.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Parses "{i}" or "{i:Fn}" at `open`; false when it is not a placeholder, which then stays as written.
bool ReadPlaceholder(const std::string& pattern, std::size_t open, std::size_t& index, int& decimals,
                     std::size_t& close) {
    close = pattern.find('}', open);
    if (close == std::string::npos) return false;
    std::string inside = pattern.substr(open + 1, close - open - 1);
    std::size_t colon = inside.find(':');
    // Without a colon the count is npos, which takes everything: both "0:F2" and "0" give "0".
    std::string number = inside.substr(0, colon);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    index = std::stoul(number);
    decimals = 0;
    if (colon == std::string::npos) return true;
    std::string format = inside.substr(colon + 1);
    if (format.size() < 2 || (format[0] != 'F' && format[0] != 'f') ||
        format.find_first_not_of("0123456789", 1) != std::string::npos)
        return false;
    decimals = std::stoi(format.substr(1));
    return decimals <= 9;
}

}  // namespace

std::string LobbyText::Format(const std::string& pattern, const std::vector<double>& args) {
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        std::size_t open = pattern.find('{', at);
        if (open == std::string::npos) break;
        std::size_t index = 0, close = 0;
        int decimals = 0;
        out += pattern.substr(at, open - at);
        if (ReadPlaceholder(pattern, open, index, decimals, close) && index < args.size()) {
            out += Fixed(args[index], decimals);
            at = close + 1;
        } else {
            // Only the brace is copied and the scan resumes right after it, so "{a{0}" with 5
            // still becomes "{a5".
            out += '{';
            at = open + 1;
        }
    }
    if (at < pattern.size()) out += pattern.substr(at);
    return out;
}

}  // namespace game
