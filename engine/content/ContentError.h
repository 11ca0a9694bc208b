#pragma once
// A content file that is missing or malformed: names the file and the field path.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, const std::string& problem)
        : std::runtime_error(Compose(file, field, problem)), _file(std::move(file)), _field(std::move(field)) {}

    const std::string& file() const { return _file; }
    const std::string& field() const { return _field; }

private:
    static std::string Compose(const std::string& file, const std::string& field, const std::string& problem) {
        return file + (field.empty() ? "" : ": " + field) + ": " + problem;
    }
    std::string _file;
    std::string _field;
};

}  // namespace engine
