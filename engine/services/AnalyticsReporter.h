#pragma once
// Reports product-analytics events. A report is fire-and-forget: it never blocks or fails the game.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::int32_t, std::string>;
// Keys keep the order in which they were added.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsReporter {
public:
    virtual ~AnalyticsReporter() = default;
    virtual void Report(const std::string& eventName, const AnalyticsParams& params) = 0;
};

// Appends one JSON object a line, {"event": name, "params": {...}}, to a file; a failed write drops the
// event silently.
class JsonlAnalyticsReporter : public AnalyticsReporter {
public:
    explicit JsonlAnalyticsReporter(std::filesystem::path file) : _file(std::move(file)) {}
    void Report(const std::string& eventName, const AnalyticsParams& params) override;
    static std::string FormatLine(const std::string& eventName, const AnalyticsParams& params);

private:
    std::filesystem::path _file;
};

// Keeps every report, for tests.
class RecordingAnalyticsReporter : public AnalyticsReporter {
public:
    struct Record {
        std::string name;
        AnalyticsParams params;
    };
    void Report(const std::string& eventName, const AnalyticsParams& params) override {
        records.push_back({eventName, params});
    }
    std::vector<Record> records;
};

}  // namespace engine
