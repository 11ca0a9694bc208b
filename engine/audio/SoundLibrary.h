#pragma once
// The game's sounds: definitions read from JSON files, each synthesised into a clip once. A clip is
// rendered when it is first played, or ahead of that by a worker (RenderAhead), and never where nothing
// asks for its samples (the silent backend needs only each clip's length).
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDefinition.h"
#include "engine/audio/SoundDefinitionError.h"

namespace engine {

class SoundLibrary {
public:
    SoundLibrary() = default;
    explicit SoundLibrary(const SoundDefinitionSet& set);
    ~SoundLibrary();
    SoundLibrary(SoundLibrary&& other) noexcept;
    SoundLibrary& operator=(SoundLibrary&& other) noexcept;

    // Every *.json file of the folder, in file-name order. Throws SoundDefinitionError (a ContentError)
    // naming the file and the field at fault; a name defined in two files is a fault too.
    static SoundLibrary LoadFolder(const std::filesystem::path& folder);
    // The same, for callers that would rather not catch: nullopt with the message in `error`.
    static std::optional<SoundLibrary> LoadFromFolder(const std::filesystem::path& folder, std::string& error);
    static SoundLibrary LoadFile(const std::string& path);
    static SoundLibrary LoadText(const std::string& text, const std::string& fileName);

    // Adds the sounds of one more file; `fileName` labels the message when a name is already taken.
    void Add(const SoundDefinitionSet& set, const std::string& fileName);

    // In the order they were read.
    const std::vector<SoundDefinition>& definitions() const { return _definitions; }
    const SoundDefinition* FindDefinition(const std::string& name) const;
    // nullptr for a name the library does not have.
    std::shared_ptr<const AudioClip> Clip(const std::string& name) const;
    std::size_t size() const { return _definitions.size(); }

    // Renders every clip not yet rendered on a worker thread, in definition order, so the first play of
    // each finds it ready; a play that comes first renders that clip itself (or waits for the worker's
    // turn at it). Where there are no threads, the clips stay lazy.
    void RenderAhead() const;
    // How long the worker has spent so far, and whether it is done (false before RenderAhead, too).
    double renderAheadMilliseconds() const { return _aheadMicroseconds->load() / 1000.0; }
    bool renderedAhead() const { return _aheadDone->load(); }

private:
    std::vector<SoundDefinition> _definitions;
    std::vector<std::string> _files;  // where each definition came from
    std::map<std::string, std::shared_ptr<const AudioClip>> _clips;
    mutable std::thread _worker;  // joined before the clips go
    // Shared with the worker, which may outlive a move of the library.
    std::shared_ptr<std::atomic<long long>> _aheadMicroseconds = std::make_shared<std::atomic<long long>>(0);
    std::shared_ptr<std::atomic<bool>> _aheadDone = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace engine
