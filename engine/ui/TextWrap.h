#pragma once
// Breaks a text into lines no wider than a width, at spaces, keeping its own line breaks. A word wider
// than the width stands on a line of its own rather than being cut.
#include <functional>
#include <string>

namespace engine {

class TextWrap {
public:
    using Measure = std::function<float(const std::string& line)>;
    static std::string Wrap(const std::string& text, float maxWidth, const Measure& measure);
    static int LineCount(const std::string& text);
};

}  // namespace engine
