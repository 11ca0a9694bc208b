#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsReporter.h"

namespace engine {

std::string JsonlAnalyticsReporter::FormatLine(const std::string& eventName, const AnalyticsParams& params) {
    // Written by hand so the parameters keep their order (a json object would sort them).
    std::string line = "{\"event\": " + nlohmann::json(eventName).dump() + ", \"params\": {";
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) line += ", ";
        first = false;
        // dump adds the quotes and escapes quotes and line breaks inside the text, which keeps an
        // event on a single line.
        line += nlohmann::json(key).dump() + ": ";
        if (const auto* i = std::get_if<std::int32_t>(&value))
            line += std::to_string(*i);
        else
            line += nlohmann::json(std::get<std::string>(value)).dump();
    }
    return line + "}}";
}

void JsonlAnalyticsReporter::Report(const std::string& eventName, const AnalyticsParams& params) {
    std::string problem = Append(FormatLine(eventName, params) + '\n');
    if (problem.empty() || _failed) return;
    _failed = true;
    if (_onFailure)
        _onFailure("cannot write the analytics file '" + _file.string() + "' (" + problem +
                   "); events are not recorded, the game goes on");
}

std::string JsonlAnalyticsReporter::Append(const std::string& line) const {
    int fd = ::open(_file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        std::string problem = std::strerror(errno);
        ::close(fd);
        return problem;
    }
    // A line cut by a crash in an older version would glue onto this one: start on a line of its own.
    std::string text = line;
    char last = '\n';
    if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') text.insert(0, 1, '\n');
    // One write call: a short one means the disk or a size limit ran out, and is taken back below.
    ssize_t written = ::write(fd, text.data(), text.size());
    std::string problem;
    if (written < 0)
        problem = std::strerror(errno);
    else if (static_cast<std::size_t>(written) != text.size())
        problem = "the disk took only part of a line";
    if (!problem.empty() && S_ISREG(info.st_mode) && written > 0) {
        if (::ftruncate(fd, info.st_size) != 0) problem += "; cutting it back failed too";
    }
    if (::close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
    return problem;
}

}  // namespace engine
