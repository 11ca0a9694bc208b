#pragma once
// The lobby's label patterns: "{0}" takes an argument as a whole number, "{0:F2}" with two decimals.
#include <string>
#include <vector>

namespace game {

class LobbyText {
public:
    static std::string Format(const std::string& pattern, const std::vector<double>& args);
    static std::string Format(const std::string& pattern, double arg) {
        return Format(pattern, std::vector<double>{arg});
    }
    static std::string Format(const std::string& pattern, double first, double second) {
        return Format(pattern, std::vector<double>{first, second});
    }
};

}  // namespace game
