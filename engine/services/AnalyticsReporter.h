#pragma once
// Reports product-analytics events. A report is fire-and-forget: it never blocks or fails the game.
#include <cstdint>
#include <filesystem>
#include <functional>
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

// Appends one JSON object a line, {"event": name, "params": {...}}, to a file. A line reaches the file whole
// or not at all (a write cut short by a full disk is taken back), so every line stays one readable object.
// A failed write drops the event and never stops the game; the first failure is told to the sink, once.
class JsonlAnalyticsReporter : public AnalyticsReporter {
public:
    using FailureSink = std::function<void(const std::string&)>;
    explicit JsonlAnalyticsReporter(std::filesystem::path file, FailureSink onFailure = {})
        : _file(std::move(file)), _onFailure(std::move(onFailure)) {}
    void Report(const std::string& eventName, const AnalyticsParams& params) override;
    static std::string FormatLine(const std::string& eventName, const AnalyticsParams& params);
    bool failed() const { return _failed; }

private:
    // Empty when the line was appended whole; else why not.
    std::string Append(const std::string& line) const;

    std::filesystem::path _file;
    FailureSink _onFailure;
    bool _failed = false;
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
