/*
 * Formats an analytics event as one line of JSON and appends it to the reporter's file, which is
 * opened and closed again for each report.
 */
#include <fstream>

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
    std::ofstream out(_file, std::ios::app);
    if (!out) return;
    out << FormatLine(eventName, params) << '\n';
}

}  // namespace engine
