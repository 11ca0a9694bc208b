/*
 * Splits the text at its newlines, fills each line with as many words as the measure allows, and
 * joins the results with plain newlines. Words are read from a stream, so runs of spaces shrink to
 * one and leading spaces vanish.
 */
#include "engine/ui/TextWrap.h"

#include <sstream>
#include <vector>

namespace engine {

namespace {
std::string WrapParagraph(const std::string& paragraph, float maxWidth, const TextWrap::Measure& measure) {
    std::istringstream words(paragraph);
    std::string word, line, out;
    while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // An empty line takes its first word unmeasured, so an overlong word puts no blank line
        // before itself.
        if (line.empty() || measure(candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        out += line + "\n";
        line = word;
    }
    return out + line;
}
}  // namespace

std::string TextWrap::Wrap(const std::string& text, float maxWidth, const Measure& measure) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        out += WrapParagraph(paragraph, maxWidth, measure);
        if (end == std::string::npos) break;
        out += "\n";
        start = end + 1;
    }
    return out;
}

// Counts newlines plus one, so "a\n" has two lines, but empty text has none.
int TextWrap::LineCount(const std::string& text) {
    if (text.empty()) return 0;
    int lines = 1;
    for (char c : text)
        if (c == '\n') ++lines;
    return lines;
}

}  // namespace engine
