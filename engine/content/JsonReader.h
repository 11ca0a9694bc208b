#pragma once
// Typed, validated access to one JSON value of a content file. Every error names the file and the path of
// the field (e.g. "content/defs/units.json: employees[2].Cost: expected an integer, got a string").
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {

// The numbers a field may hold. A field read without a range of its own gets kAnyInt or kAnyFloat.
struct IntRange {
    int min, max;
};
struct FloatRange {
    float min, max;
};

class JsonReader {
public:
    // Wide enough for any position, size, price or timing authored; narrow enough that no sum, product or
    // cast made from it downstream can overflow.
    static constexpr IntRange kAnyInt{-1000000, 100000000};
    static constexpr FloatRange kAnyFloat{-100000.0f, 100000.0f};

    // Reads and parses a whole file; throws ContentError when it is missing or not JSON.
    // A file larger than ContentLimits::kMaxFileBytes is refused before it is read whole.
    static nlohmann::json LoadFile(const std::filesystem::path& path, const std::string& displayName);
    // Parses text; throws ContentError when it is not JSON, naming the field of a number out of range.
    static nlohmann::json Parse(const std::string& text, const std::string& displayName);

    JsonReader(const nlohmann::json& value, std::string file, std::string path = "")
        : _value(value), _file(std::move(file)), _path(std::move(path)) {}

    const nlohmann::json& value() const { return _value; }
    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }
    bool Has(const std::string& key) const { return _value.is_object() && _value.contains(key); }

    JsonReader Field(const std::string& key) const;  // required
    std::optional<JsonReader> OptionalField(const std::string& key) const;
    std::vector<JsonReader> Array() const;
    std::vector<JsonReader> ArrayField(const std::string& key) const;  // required array
    std::vector<JsonReader> OptionalArrayField(const std::string& key) const;  // empty when absent

    void ExpectObject() const;
    // Out of range: a ContentError naming the value and the range, or, while ContentProblems collects,
    // a recorded problem and the nearest value in range.
    int AsInt(IntRange range = kAnyInt) const;
    float AsFloat(FloatRange range = kAnyFloat) const;
    bool AsBool() const;
    std::string AsString() const;

    int Int(const std::string& key, std::optional<int> fallback = std::nullopt, IntRange range = kAnyInt) const;
    float Float(const std::string& key, std::optional<float> fallback = std::nullopt,
                FloatRange range = kAnyFloat) const;
    bool Bool(const std::string& key, std::optional<bool> fallback = std::nullopt) const;
    std::string String(const std::string& key, std::optional<std::string> fallback = std::nullopt) const;

    [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(_file, _path, problem); }
    // A fault reading can go on past (a reference to a missing sprite, say): thrown like Fail, but only
    // recorded while ContentProblems collects, so the rest of the record is checked too.
    void Report(const std::string& problem) const;
    // Rejects keys not in the list, so a typo in a field name does not pass silently.
    void AllowOnly(const std::vector<std::string>& keys) const;

private:
    std::string ChildPath(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }
    static std::string KindOf(const nlohmann::json& v);
    template <class T>
    T InRange(T value, T min, T max) const;

    const nlohmann::json& _value;
    std::string _file;
    std::string _path;
};

}  // namespace engine
