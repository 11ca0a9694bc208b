/*
 * Looks for conflicts among the paths given for a run's extra outputs and describes the first one
 * found. Problem lists the options that were set, then tests each against the data folder and
 * against the outputs listed before it. Paths are compared in resolved form, so different
 * spellings and symbolic links meet, and existing files also by identity, which catches hard
 * links.
 */
#include "game/app/OutputPaths.h"

#include <sys/stat.h>

#include <system_error>
#include <vector>

namespace game {

namespace fs = std::filesystem;

namespace {

struct Output {
    const char* flag;
    fs::path path;
    bool folder;  // --preview-shots names a folder of pictures
};

// The order here decides which flag a clash message names first: with --report and --trace on one
// file, --report comes first.
std::vector<Output> OutputsOf(const CommandLineOptions& o) {
    std::vector<Output> outputs;
    if (!o.screenshot.empty()) outputs.push_back({"--screenshot", o.screenshot, false});
    if (!o.report.empty()) outputs.push_back({"--report", o.report, false});
    if (!o.trace.empty()) outputs.push_back({"--trace", o.trace, false});
    if (!o.previewShots.empty()) outputs.push_back({"--preview-shots", o.previewShots, true});
    if (!o.exportSave.empty()) outputs.push_back({"--export-save", o.exportSave, false});
    return outputs;
}

// A hard link elsewhere names the same file as one of the data folder's without sharing its path.
bool SameExistingFile(const fs::path& a, const fs::path& b) {
    struct stat sa = {};
    struct stat sb = {};
    // Inode numbers repeat across devices, so both numbers must match. A path that can't be
    // examined matches nothing.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool HardLinkedIntoFolder(const fs::path& file, const fs::path& folder) {
    struct stat s {};
    // A link count below 2 means the file has no other name, so the folder need not be searched.
    if (::stat(file.c_str(), &s) != 0 || !S_ISREG(s.st_mode) || s.st_nlink < 2) return false;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SameExistingFile(file, it->path())) return true;
    return false;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

}  // namespace

fs::path OutputPaths::Resolved(const fs::path& path) {
    std::error_code ec;
    // Made absolute first, because weakly_canonical leaves a relative path relative when no part
    // of it exists, and it would then never match an absolute folder.
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute : resolved).lexically_normal();
}

// Compares whole path elements, not characters: /data2/x is not inside /data, because data2 and
// data differ.
bool OutputPaths::IsWithin(const fs::path& path, const fs::path& folder) {
    fs::path p = Resolved(path);
    fs::path f = Resolved(folder);
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty() && std::next(fi) == f.end()) break;  // a trailing separator
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

std::string OutputPaths::Problem(const CommandLineOptions& options, const fs::path& dataDir) {
    std::vector<Output> outputs = OutputsOf(options);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Output& o = outputs[i];
        if (IsWithin(o.path, dataDir) || HardLinkedIntoFolder(o.path, dataDir))
            return o.flag + std::string(" ") + Quoted(o.path) + " is in the data folder " + Quoted(dataDir) +
                   ", which holds the save; write it somewhere else";
        for (std::size_t j = 0; j < i; ++j) {
            const Output& earlier = outputs[j];
            // With a folder involved, containment counts in both directions: --preview-shots out
            // clashes with --report out/r.txt.
            bool clash = earlier.folder || o.folder
                             ? IsWithin(o.path, earlier.path) || IsWithin(earlier.path, o.path)
                             : Resolved(o.path) == Resolved(earlier.path) || SameExistingFile(o.path, earlier.path);
            if (clash)
                return earlier.flag + std::string(" ") + Quoted(earlier.path) + " and " + o.flag + " " +
                       Quoted(o.path) + " name the same file; give each its own";
        }
    }
    return {};
}

}  // namespace game
