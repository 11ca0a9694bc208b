/*
 * Parses JSON text into a tree and reads it through small readers, each pairing one value with the
 * file name and field path that its messages need. Stepping into a field or element makes a new
 * reader with a longer path, and the As methods check a value's kind before converting it. Readers
 * hold references into the tree, so it must outlive them and stay unchanged meanwhile. Missing
 * fields, wrong kinds and unknown keys throw, while numbers out of range and faults passed to
 * Report are only recorded when a ContentProblems scope is open on the thread.
 */
#include "engine/content/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/content/ContentLimits.h"
#include "engine/content/ContentProblems.h"
#include "engine/content/JsonFieldAtError.h"

namespace engine {

nlohmann::json JsonReader::LoadFile(const std::filesystem::path& path, const std::string& displayName) {
    std::string text;
    std::string problem = ContentLimits::ReadFile(path, ContentLimits::kMaxFileBytes, text);
    if (!problem.empty()) throw ContentError(displayName, "", problem);
    return Parse(text, displayName);
}

nlohmann::json JsonReader::Parse(const std::string& text, const std::string& displayName) {
    // out_of_range derives from json::exception, so its handler has to come first or the general
    // one would take the error and the field would go unnamed.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double: the parser's message names no place, so find the field.
        throw ContentError(displayName, JsonFieldAtError::Find(text),
                           std::string("number out of range (") + e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(displayName, "", std::string("not valid JSON (") + e.what() + ")");
    }
}

std::string JsonReader::KindOf(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_float: return "a decimal number";
        // Signed and unsigned integers both end here.
        default: return "an integer";
    }
}

// A field holding null counts as present, so it fails later on its kind ("got null") and not as
// missing.
JsonReader JsonReader::Field(const std::string& key) const {
    ExpectObject();
    if (!_value.contains(key)) throw ContentError(_file, ChildPath(key), "missing field");
    return JsonReader(_value.at(key), _file, ChildPath(key));
}

std::optional<JsonReader> JsonReader::OptionalField(const std::string& key) const {
    ExpectObject();
    // An explicit null reads the same as an absent key, so both lead to the caller's fallback.
    if (!_value.contains(key) || _value.at(key).is_null()) return std::nullopt;
    return JsonReader(_value.at(key), _file, ChildPath(key));
}

std::vector<JsonReader> JsonReader::Array() const {
    if (!_value.is_array()) Fail("expected an array, got " + KindOf(_value));
    std::vector<JsonReader> out;
    // Element 3 of "waves" gets the path "waves[3]", and a field inside it "waves[3].count".
    for (std::size_t i = 0; i < _value.size(); ++i)
        out.emplace_back(_value[i], _file, _path + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<JsonReader> JsonReader::ArrayField(const std::string& key) const { return Field(key).Array(); }

std::vector<JsonReader> JsonReader::OptionalArrayField(const std::string& key) const {
    auto f = OptionalField(key);
    return f ? f->Array() : std::vector<JsonReader>{};
}

void JsonReader::ExpectObject() const {
    if (!_value.is_object()) Fail("expected an object, got " + KindOf(_value));
}

namespace {
std::string NumberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

// Both bounds are inclusive. With a range of 1 to 10, a 12 throws, or while problems are collected
// is recorded and read as 10. A NaN would fail both comparisons and come out as max, so AsFloat
// rejects it beforehand.
template <class T>
T JsonReader::InRange(T value, T min, T max) const {
    if (value >= min && value <= max) return value;
    std::string problem = NumberText(static_cast<double>(value)) + " is out of range (" +
                          NumberText(static_cast<double>(min)) + " to " + NumberText(static_cast<double>(max)) + ")";
    ContentProblems* problems = ContentProblems::Active();
    if (!problems) Fail(problem);
    problems->Add(ContentError(_file, _path, problem));
    return value < min ? min : max;
}

void JsonReader::Report(const std::string& problem) const {
    ContentProblems* problems = ContentProblems::Active();
    if (!problems) Fail(problem);
    problems->Add(ContentError(_file, _path, problem));
}

int JsonReader::AsInt(IntRange range) const {
    // is_number_integer is also true for unsigned values, so this test must come first. Values
    // above the long long maximum are capped before the cast; otherwise they could turn negative
    // and be reported, or clamped, at the wrong end of the range.
    if (_value.is_number_unsigned()) {
        auto v = _value.get<unsigned long long>();
        return InRange<long long>(v > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                                      ? std::numeric_limits<long long>::max()
                                      : static_cast<long long>(v),
                                  range.min, range.max);
    }
    // A number written with a decimal point, even 3.0, is stored as a float and so is refused.
    if (_value.is_number_integer())
        return static_cast<int>(InRange<long long>(_value.get<long long>(), range.min, range.max));
    Fail("expected an integer, got " + KindOf(_value));
}

float JsonReader::AsFloat(FloatRange range) const {
    if (!_value.is_number()) Fail("expected a number, got " + KindOf(_value));
    double v = _value.get<double>();
    if (!std::isfinite(v)) Fail("expected a finite number");
    // The range is checked as a double, so the value is already within float bounds when it is
    // narrowed.
    return static_cast<float>(InRange<double>(v, range.min, range.max));
}

bool JsonReader::AsBool() const {
    if (!_value.is_boolean()) Fail("expected true or false, got " + KindOf(_value));
    return _value.get<bool>();
}

std::string JsonReader::AsString() const {
    if (!_value.is_string()) Fail("expected a string, got " + KindOf(_value));
    return _value.get<std::string>();
}

// Without a fallback the field is required and Field throws if it is absent. The fallback is
// returned as it stands, not checked against the range.
int JsonReader::Int(const std::string& key, std::optional<int> fallback, IntRange range) const {
    auto f = fallback ? OptionalField(key) : std::optional<JsonReader>(Field(key));
    return f ? f->AsInt(range) : *fallback;
}

float JsonReader::Float(const std::string& key, std::optional<float> fallback, FloatRange range) const {
    auto f = fallback ? OptionalField(key) : std::optional<JsonReader>(Field(key));
    return f ? f->AsFloat(range) : *fallback;
}

bool JsonReader::Bool(const std::string& key, std::optional<bool> fallback) const {
    auto f = fallback ? OptionalField(key) : std::optional<JsonReader>(Field(key));
    return f ? f->AsBool() : *fallback;
}

std::string JsonReader::String(const std::string& key, std::optional<std::string> fallback) const {
    auto f = fallback ? OptionalField(key) : std::optional<JsonReader>(Field(key));
    return f ? f->AsString() : *fallback;
}

// Throws at the first unknown key even while problems are collected; it is recorded only if the
// caller runs this inside ContentProblems::Attempt or adds the error itself.
void JsonReader::AllowOnly(const std::vector<std::string>& keys) const {
    ExpectObject();
    for (auto& [key, _] : _value.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            throw ContentError(_file, ChildPath(key), "unknown field");
}

}  // namespace engine
