/*
 * Gathers sound definitions from a folder, a file or a text into one library and pairs each with a
 * clip whose samples are still to be computed. The loaders all go through Add, which checks a
 * whole set against the names already held before it changes anything. RenderAhead gives its
 * worker thread shared pointers to the clips and to the two progress values, so the worker does
 * not touch the library object itself. A library can therefore be moved while the worker runs, and
 * whichever library ends up with the thread joins it.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/audio/SoundDefinitionParser.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

namespace {
std::vector<std::filesystem::path> DefinitionFiles(const std::filesystem::path& folder) {
    // With an error code the test gives false instead of throwing, so a missing folder, an
    // unreadable one and a plain file all end in the same message.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw SoundDefinitionError(folder.string(), "", "no such folder of sound definitions");
    std::vector<std::filesystem::path> files;
    // Stepped with increment(ec): the range-for's ++ throws when listing fails half-way.
    std::filesystem::directory_iterator it(folder, ec);
    // If the folder cannot be opened, ec is already set and the loop is skipped. The check after
    // the loop keeps a half-read listing from passing as a complete one.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
        // listing.
        std::error_code typeError;
        if (it->path().extension() == ".json" && it->is_regular_file(typeError)) files.push_back(it->path());
    }
    if (ec) throw SoundDefinitionError(folder.string(), "", "cannot list the folder: " + ec.message());
    if (files.empty()) throw SoundDefinitionError(folder.string(), "", "no sound definition (*.json) files");
    // A fixed order, whatever order the file system lists them in.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

SoundLibrary::SoundLibrary(const SoundDefinitionSet& set) { Add(set, ""); }

SoundLibrary::~SoundLibrary() {
    // Destroying a std::thread that is still joinable ends the program, so this waits until the
    // worker has gone through its whole list.
    if (_worker.joinable()) _worker.join();
}

// The two progress pointers are copied rather than moved, so the moved-from library can still be
// asked how far the worker has got.
SoundLibrary::SoundLibrary(SoundLibrary&& other) noexcept
    : _definitions(std::move(other._definitions)),
      _files(std::move(other._files)),
      _clips(std::move(other._clips)),
      _worker(std::move(other._worker)),
      _aheadMicroseconds(other._aheadMicroseconds),
      _aheadDone(other._aheadDone) {}

SoundLibrary& SoundLibrary::operator=(SoundLibrary&& other) noexcept {
    if (this == &other) return *this;
    // Assigning over a joinable std::thread ends the program, so this library's own worker has to
    // finish first.
    if (_worker.joinable()) _worker.join();
    _definitions = std::move(other._definitions);
    _files = std::move(other._files);
    _clips = std::move(other._clips);
    _worker = std::move(other._worker);
    _aheadMicroseconds = other._aheadMicroseconds;
    _aheadDone = other._aheadDone;
    return *this;
}

void SoundLibrary::RenderAhead() const {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return;
#else
    // A finished thread stays joinable until it is joined, so this also stops a second run; clips
    // added after a worker has started wait for their first play.
    if (_worker.joinable()) return;
    std::vector<std::shared_ptr<const AudioClip> > pending;
    for (const SoundDefinition& d : _definitions)
        if (auto clip = Clip(d.name); clip && !clip->IsRendered()) pending.push_back(clip);
    if (pending.empty()) return;
    _worker = std::thread([pending = std::move(pending), spent = _aheadMicroseconds, done = _aheadDone] {
        auto start = std::chrono::steady_clock::now();
        for (const auto& clip : pending) {
            clip->RenderIfPending();  // not one the player rendered and let go meanwhile
            auto elapsed = std::chrono::steady_clock::now() - start;
            // The time since the start, not the time of this clip, stored after each one so that
            // progress can be read while the worker runs.
            spent->store(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
        }
        // Set after the last time is stored, so a reader that sees true and then reads the time
        // gets the final figure.
        done->store(true);
    });
#endif
}

void SoundLibrary::Add(const SoundDefinitionSet& set, const std::string& fileName) {
    // Names are checked in a pass of their own, so a clash throws before any sound of the set has
    // been added.
    for (std::size_t i = 0; i < set.sounds.size(); ++i) {
        const SoundDefinition& d = set.sounds[i];
        if (const SoundDefinition* taken = FindDefinition(d.name)) {
            // The pointer lies inside _definitions, so the subtraction gives its index, and _files
            // keeps the source of each definition at that same index.
            auto at = static_cast<std::size_t>(taken - _definitions.data());
            throw SoundDefinitionError(fileName, "sounds[" + std::to_string(i) + "].name",
                                       "\"" + d.name + "\" is already defined in " + _files[at]);
        }
    }
    for (const SoundDefinition& d : set.sounds) {
        _clips[d.name] = std::make_shared<const AudioClip>(SoundSynth::RenderLazily(d, set.sampleRate));
        _definitions.push_back(d);
        _files.push_back(fileName);
    }
}

SoundLibrary SoundLibrary::LoadFolder(const std::filesystem::path& folder) {
    SoundLibrary library;
    for (const auto& file : DefinitionFiles(folder))
        library.Add(SoundDefinitionParser::ParseFile(file.string()), file.string());
    return library;
}

std::optional<SoundLibrary> SoundLibrary::LoadFromFolder(const std::filesystem::path& folder, std::string& error) {
    try {
        return LoadFolder(folder);
    } catch (const SoundDefinitionError& e) {
        // Other exceptions still reach the caller, and `error` is left as it was on success.
        error = e.what();
        return std::nullopt;
    }
}

SoundLibrary SoundLibrary::LoadFile(const std::string& path) {
    SoundLibrary library;
    library.Add(SoundDefinitionParser::ParseFile(path), path);
    return library;
}

SoundLibrary SoundLibrary::LoadText(const std::string& text, const std::string& fileName) {
    SoundLibrary library;
    library.Add(SoundDefinitionParser::ParseText(text, fileName), fileName);
    return library;
}

// The pointer leads into the vector, so do not keep it across an Add, which may reallocate.
const SoundDefinition* SoundLibrary::FindDefinition(const std::string& name) const {
    for (const SoundDefinition& d : _definitions)
        if (d.name == name) return &d;
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundLibrary::Clip(const std::string& name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

}  // namespace engine
