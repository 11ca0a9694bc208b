#include "engine/content/JsonFieldAtError.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Follows the parse as a stack of open objects and arrays, remembering the key or index of the value
// being read in each, and keeps the path at the first error.
class PathTracker : public nlohmann::json_sax<json> {
public:
    std::string found;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        Value();
        _open.push_back({false, -1, ""});
        return true;
    }
    bool key(string_t& name) override {
        _open.back().key = name;
        return true;
    }
    bool end_object() override {
        _open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Value();
        _open.push_back({true, -1, ""});
        return true;
    }
    bool end_array() override {
        _open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // A value that fails inside an array has not been counted yet.
        if (!_open.empty() && _open.back().array) ++_open.back().index;
        found = Path();
        return false;
    }

private:
    struct Open {
        bool array;
        long index;
        std::string key;
    };
    bool Value() {
        if (!_open.empty() && _open.back().array) ++_open.back().index;
        return true;
    }
    std::string Path() const {
        std::string path;
        for (const Open& o : _open) {
            if (o.array)
                path += "[" + std::to_string(o.index < 0 ? 0 : o.index) + "]";
            else if (!o.key.empty())
                path += (path.empty() ? "" : ".") + o.key;
        }
        return path;
    }
    std::vector<Open> _open;
};

}  // namespace

std::string JsonFieldAtError::Find(const std::string& text) {
    PathTracker tracker;
    json::sax_parse(text, &tracker, nlohmann::detail::input_format_t::json, /*strict=*/true);
    return tracker.found;
}

}  // namespace engine
