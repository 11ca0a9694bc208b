/*
 * Turns a JSON sound file into a checked SoundDefinitionSet, throwing a SoundDefinitionError at
 * the first problem. ParseFile loads the text and hands it to ParseText, which checks the root and
 * reads the sounds one by one. ReadSound gathers plain layers first, then lets each sequence
 * append one layer per note to the same list, and checks the length last, when all layers are
 * known. The helpers share one Reader for the file name and extend the field path as they descend,
 * so a message can point at the exact field.
 */
#include "engine/audio/SoundDefinitionParser.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/content/ContentLimits.h"
#include "engine/content/JsonFieldAtError.h"

namespace engine {

namespace {

using nlohmann::json;
using Keys = std::vector<std::string_view>;

// The bend message in ReadSequence spells this limit out, so the two must change together.
constexpr float kMaxFrequency = 20000;
// Bounds each time field by itself: a layer with start 60 and duration 60 is accepted and ends at
// 120 s. A sequence is held to it as a whole.
constexpr double kMaxSeconds = 60;

// The library has separate types for signed, unsigned and floating numbers, so numbers are
// recognised together in the default case.
const char* TypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return j.is_number() ? "a number" : "something else";
    }
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// For messages only: a stream prints six significant digits, so 0.30000000000000004 reads as 0.3.
std::string Num(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Reads one file, keeping the file name for every message.
class Reader {
public:
    explicit Reader(std::string file) : _file(std::move(file)) {}

    // Never returns, which is why callers go on to use a value right after the check that guards
    // it.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw SoundDefinitionError(_file, path, what);
    }

    // Refuses unknown keys, so a misspelled optional field is reported instead of quietly taking
    // its default. A new field must therefore be added to the caller's list as well as read.
    void ExpectObject(const json& j, const std::string& path, const Keys& allowed) const {
        if (!j.is_object()) Fail(path, std::string("expected an object, got ") + TypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                Fail(path, "unknown field " + Quote(it.key()));
    }

    // The fallback is not range checked. Callers rely on this to mark an absent field with a value
    // the file itself may not give, such as 0 for a filter whose minimum is 20 Hz.
    double Number(const json& obj, const std::string& path, const char* key, double fallback, double min,
                  double max) const {
        if (!obj.contains(key)) return fallback;
        return RequiredNumber(obj, path, key, min, max);
    }

    double RequiredNumber(const json& obj, const std::string& path, const char* key, double min, double max) const {
        std::string field = Join(path, key);
        if (!obj.contains(key)) Fail(field, "missing");
        const json& v = obj.at(key);
        if (!v.is_number()) Fail(field, std::string("expected a number, got ") + TypeName(v));
        double d = v.get<double>();
        // Both bounds are inclusive, and the negated form also refuses NaN, which a test for d <
        // min or d > max would let through.
        if (!(d >= min && d <= max)) Fail(field, Num(d) + " is out of range [" + Num(min) + ", " + Num(max) + "]");
        return d;
    }

    // The range check comes before the cast, so 1e12 is refused while still a double and never
    // converted to an int it cannot fit. 3.0 counts as whole; 2.5 does not.
    int Integer(const json& obj, const std::string& path, const char* key, int fallback, int min, int max) const {
        if (!obj.contains(key)) return fallback;
        double d = RequiredNumber(obj, path, key, min, max);
        if (d != std::floor(d)) Fail(Join(path, key), "expected a whole number, got " + Num(d));
        return static_cast<int>(d);
    }

    bool Bool(const json& obj, const std::string& path, const char* key, bool fallback) const {
        if (!obj.contains(key)) return fallback;
        const json& v = obj.at(key);
        if (!v.is_boolean()) Fail(Join(path, key), std::string("expected true or false, got ") + TypeName(v));
        return v.get<bool>();
    }

    std::string String(const json& obj, const std::string& path, const char* key) const {
        std::string field = Join(path, key);
        if (!obj.contains(key)) Fail(field, "missing");
        const json& v = obj.at(key);
        if (!v.is_string()) Fail(field, std::string("expected a string, got ") + TypeName(v));
        return v.get<std::string>();
    }

    // The key must be present: otherwise at() throws the library's own exception, without file or
    // path. Callers test for it first. The result refers into obj and lives no longer than it.
    const json& Array(const json& obj, const std::string& path, const char* key) const {
        const json& v = obj.at(key);
        if (!v.is_array()) Fail(Join(path, key), std::string("expected an array, got ") + TypeName(v));
        return v;
    }

    // The root has an empty path, so its fields get no leading dot: "sounds", but
    // "sounds[3].group" further down.
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    std::string _file;
};

// Fields a layer and a sequence share: how each note sounds.
Keys VoiceFieldsAnd(std::initializer_list<std::string_view> more) {
    // "comment" is accepted but never read, leaving authors room for notes. Keys holds views, so
    // these names must be literals or otherwise outlive the list.
    Keys keys = {"wave",       "volume",   "envelope",    "vibrato", "tremolo", "lowpass",
                 "lowpassEnd", "highpass", "highpassEnd", "duty",    "comment"};
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

Waveform ReadWave(const Reader& r, const json& obj, const std::string& path) {
    static const std::map<std::string, Waveform> kWaves = {{"sine", Waveform::Sine},
                                                           {"square", Waveform::Square},
                                                           {"triangle", Waveform::Triangle},
                                                           {"saw", Waveform::Saw},
                                                           {"noise", Waveform::Noise}};
    std::string name = r.String(obj, path, "wave");
    auto it = kWaves.find(name);
    if (it == kWaves.end())
        r.Fail(Reader::Join(path, "wave"),
               "unknown waveform " + Quote(name) + " (expected sine, square, triangle, saw or noise)");
    return it->second;
}

// Fields fall back one by one: an envelope giving only a decay of 0.1 keeps attack 0.005, sustain
// 1 and release 0.02. Whether the times fit the layer's duration is not checked here.
Envelope ReadEnvelope(const Reader& r, const json& obj, const std::string& path) {
    Envelope e;
    if (!obj.contains("envelope")) return e;
    const json& env = obj.at("envelope");
    std::string p = Reader::Join(path, "envelope");
    r.ExpectObject(env, p, {"attack", "decay", "sustain", "release"});
    e.attack = static_cast<float>(r.Number(env, p, "attack", e.attack, 0, kMaxSeconds));
    e.decay = static_cast<float>(r.Number(env, p, "decay", e.decay, 0, kMaxSeconds));
    e.sustain = static_cast<float>(r.Number(env, p, "sustain", e.sustain, 0, 1));
    e.release = static_cast<float>(r.Number(env, p, "release", e.release, 0, kMaxSeconds));
    return e;
}

// Leaving the whole object out means no modulation (rate and depth 0), but once it is there both
// fields are required. The depth limit comes from the caller because the units differ: 12
// semitones for vibrato, 1 for tremolo.
Modulation ReadModulation(const Reader& r, const json& obj, const std::string& path, const char* key,
                          double maxDepth) {
    Modulation m;
    if (!obj.contains(key)) return m;
    std::string p = Reader::Join(path, key);
    r.ExpectObject(obj.at(key), p, {"rate", "depth"});
    m.rate = static_cast<float>(r.RequiredNumber(obj.at(key), p, "rate", 0, 100));
    m.depth = static_cast<float>(r.RequiredNumber(obj.at(key), p, "depth", 0, maxDepth));
    return m;
}

// Everything but pitch and timing.
SoundLayer ReadVoice(const Reader& r, const json& obj, const std::string& path) {
    SoundLayer l;
    // Read first, since the duty check below depends on the waveform.
    l.wave = ReadWave(r, obj, path);
    l.volume = static_cast<float>(r.Number(obj, path, "volume", 1, 0, 1));
    l.envelope = ReadEnvelope(r, obj, path);
    l.vibrato = ReadModulation(r, obj, path, "vibrato", 12);
    l.tremolo = ReadModulation(r, obj, path, "tremolo", 1);
    l.lowpass = static_cast<float>(r.Number(obj, path, "lowpass", 0, 20, kMaxFrequency));
    // Falling back to the start value means no sweep; with neither field given both stay 0, which
    // is unfiltered. An end without a start is refused next, as there would be nothing to sweep
    // from. The highpass pair works the same way.
    l.lowpassEnd = static_cast<float>(r.Number(obj, path, "lowpassEnd", l.lowpass, 20, kMaxFrequency));
    if (obj.contains("lowpassEnd") && !obj.contains("lowpass"))
        r.Fail(Reader::Join(path, "lowpassEnd"), "needs \"lowpass\" to sweep from");
    l.highpass = static_cast<float>(r.Number(obj, path, "highpass", 0, 20, kMaxFrequency));
    l.highpassEnd = static_cast<float>(r.Number(obj, path, "highpassEnd", l.highpass, 20, kMaxFrequency));
    if (obj.contains("highpassEnd") && !obj.contains("highpass"))
        r.Fail(Reader::Join(path, "highpassEnd"), "needs \"highpass\" to sweep from");
    if (obj.contains("duty") && l.wave != Waveform::Square)
        r.Fail(Reader::Join(path, "duty"), "applies to square waves only");
    l.duty = static_cast<float>(r.Number(obj, path, "duty", 0.5, 0.05, 0.95));
    return l;
}

SoundLayer ReadLayer(const Reader& r, const json& obj, const std::string& path) {
    r.ExpectObject(obj, path, VoiceFieldsAnd({"freq", "freqEnd", "start", "duration"}));
    SoundLayer l = ReadVoice(r, obj, path);
    // Noise keeps freq and freqEnd at 0; giving either is an error rather than being ignored.
    if (l.wave == Waveform::Noise) {
        for (const char* key : {"freq", "freqEnd"})
            if (obj.contains(key)) r.Fail(Reader::Join(path, key), "noise has no frequency (shape it with lowpass)");
    } else {
        l.freq = static_cast<float>(r.RequiredNumber(obj, path, "freq", 1, kMaxFrequency));
        // Without freqEnd the end equals the start, so the pitch holds still.
        l.freqEnd = static_cast<float>(r.Number(obj, path, "freqEnd", l.freq, 1, kMaxFrequency));
    }
    l.start = r.Number(obj, path, "start", 0, 0, kMaxSeconds);
    l.duration = r.RequiredNumber(obj, path, "duration", 0.001, kMaxSeconds);
    return l;
}

// "C4", "F#3", "Bb5" → Hz; negative when the text is no note.
double NoteFrequency(const std::string& text, int transpose) {
    // Semitones above C, indexed by letter from A. A and B are 9 and 11 because octave numbers
    // change at C, not at A.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return -1;
    int semitone = kSemitone[text[0] - 'A'];
    std::size_t i = 1;
    // The length test above guarantees a second character. A flat may step below the octave: Cb4
    // gives -1 and so the same pitch as B3.
    if (text[i] == '#' || text[i] == 'b') {
        semitone += text[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one octave digit must remain and end the text. The length is compared first, so "C#"
    // is turned down before a digit is looked for.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return -1;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C4 gives 60, about 261.6 Hz. The result is always
    // positive, which keeps -1 free to mean "no note", but it may be inaudible, so the caller
    // checks the range.
    int midi = 12 * (text[i] - '0' + 1) + semitone + transpose;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Any run of whitespace separates tokens. Bars are tokens too, so they count in the index an error
// message shows.
std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// A line of notes on a fixed grid: "C5 E5 G5 ~ - C6 | ...": a note, "~" holds the one before for
// another step, "-" rests, "|" marks a bar and takes no time. Noise takes "x" for a hit.
void ReadSequence(const Reader& r, const json& obj, const std::string& path, std::vector<SoundLayer>& out) {
    // The notes are parsed once onto a grid of steps, then copied out for each repeat. With step
    // 0.1 and gate 0.9, "C5 E5 ~ -" gives C5 at 0 s for 0.09 s and E5 at 0.1 s for 0.18 s; the
    // line is four steps long, so a repeat begins at 0.4 s.
    r.ExpectObject(obj, path, VoiceFieldsAnd({"notes", "step", "start", "gate", "repeat", "transpose", "bend"}));
    SoundLayer voice = ReadVoice(r, obj, path);
    double step = r.RequiredNumber(obj, path, "step", 0.005, 10);
    double start = r.Number(obj, path, "start", 0, 0, kMaxSeconds);
    double gate = r.Number(obj, path, "gate", 0.9, 0.05, 1);
    int repeat = r.Integer(obj, path, "repeat", 1, 1, 256);
    int transpose = r.Integer(obj, path, "transpose", 0, -48, 48);
    double bend = r.Number(obj, path, "bend", 1, 0.05, 20);
    bool noise = voice.wave == Waveform::Noise;
    if (noise && (obj.contains("transpose") || obj.contains("bend")))
        r.Fail(path, "noise has no pitch to transpose or bend");
    std::string notesPath = Reader::Join(path, "notes");
    std::vector<std::string> tokens = Tokens(r.String(obj, path, "notes"));

    struct Note {
        double freq;
        int firstStep;
        int steps;
    };
    std::vector<Note> notes;
    int steps = 0;
    bool holding = false;  // the last step was a note or a hold
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        std::string where = Reader::Index(notesPath, i);
        // Skipped without touching holding, so a note can be held across a bar: "C5 | ~" lasts two
        // steps.
        if (t == "|") continue;
        if (t == "-") {
            holding = false;
        } else if (t == "~") {
            // holding is true only after a note was added, so notes.back() exists below. A rest
            // clears it: "C5 - ~" is an error.
            if (!holding) r.Fail(where, "\"~\" holds a note, but no note comes before it");
            ++notes.back().steps;
        } else if (noise) {
            if (t != "x") r.Fail(where, "noise takes \"x\" for a hit, got " + Quote(t));
            notes.push_back({0, steps, 1});
            holding = true;
        } else {
            double f = NoteFrequency(t, transpose);
            if (f < 0) r.Fail(where, "unknown note " + Quote(t) + " (expected a name like C4, F#3 or Bb5)");
            // Checked after transposing, so a note that is fine as written can still be refused
            // here.
            if (f > kMaxFrequency || f < 1) r.Fail(where, "note " + Quote(t) + " is out of the audible range");
            notes.push_back({f, steps, 1});
            holding = true;
        }
        // Notes, holds and rests each take one step.
        ++steps;
    }
    // A line of rests alone passes and adds no layers; ReadSound refuses the sound if nothing else
    // fills it.
    if (steps == 0) r.Fail(notesPath, "no notes");
    // Measures the whole grid, trailing rests included, not just the end of the last note.
    if (start + step * steps * repeat > kMaxSeconds) r.Fail(path, "longer than " + Num(kMaxSeconds) + " s");
    for (int rep = 0; rep < repeat; ++rep) {
        for (const Note& n : notes) {
            SoundLayer l = voice;
            l.freq = static_cast<float>(n.freq);
            // The bend runs over each note separately: with bend 2, A4 sweeps from 440 to 880 Hz.
            l.freqEnd = static_cast<float>(n.freq * bend);
            if (!noise && l.freqEnd > kMaxFrequency) r.Fail(Reader::Join(path, "bend"), "bends a note past 20000 Hz");
            // Worked out from the step number instead of added up note by note, so rounding errors
            // do not build up over many repeats.
            l.start = start + step * (static_cast<double>(rep) * steps + n.firstStep);
            l.duration = step * n.steps * gate;
            out.push_back(l);
        }
    }
}

// A one-shot cut short would end in a click; a loop wraps its tails round to its start instead.
void CheckLength(const Reader& r, const SoundDefinition& d, const std::string& path) {
    double end = 0;
    for (const SoundLayer& l : d.layers) end = std::max(end, l.start + l.duration);
    // The small tolerance absorbs rounding: layers ending at 0.1 + 0.2 come out just above 0.3 and
    // must still fit a length of 0.3. A length of 0 means none was given, so nothing can be cut
    // off.
    if (d.length > 0 && !d.loop && d.length + 1e-9 < end)
        r.Fail(Reader::Join(path, "length"),
               Num(d.length) + " s cuts off layers that end at " + Num(end) + " s (only a loop may wrap them)");
    if (d.loop && d.length <= 0) r.Fail(Reader::Join(path, "length"), "missing (a loop needs its seam)");
}

SoundDefinition ReadSound(const Reader& r, const json& obj, const std::string& path) {
    r.ExpectObject(obj, path,
                   {"name", "group", "volume", "loop", "playOnAwake", "length", "layers", "sequences", "comment"});
    SoundDefinition d;
    d.name = r.String(obj, path, "name");
    if (d.name.empty()) r.Fail(Reader::Join(path, "name"), "must not be empty");
    d.group = r.String(obj, path, "group");
    // The mixer plays a group it does not know unattenuated, so a misspelled name would escape the
    // volume settings.
    if (d.group != "Sound" && d.group != "Music")
        r.Fail(Reader::Join(path, "group"), "unknown group " + Quote(d.group) + " (expected \"Sound\" or \"Music\")");
    d.volume = static_cast<float>(r.RequiredNumber(obj, path, "volume", 0, 1));
    // Bool would quietly use its fallback, so the required field is tested separately.
    if (!obj.contains("loop")) r.Fail(Reader::Join(path, "loop"), "missing");
    d.loop = r.Bool(obj, path, "loop", false);
    d.playOnAwake = r.Bool(obj, path, "playOnAwake", false);
    // 0 stands for "not given"; a 0 written in the file is below the minimum and refused.
    d.length = r.Number(obj, path, "length", 0, 0.01, kMaxSeconds);
    if (obj.contains("layers")) {
        std::string p = Reader::Join(path, "layers");
        const json& layers = r.Array(obj, path, "layers");
        for (std::size_t i = 0; i < layers.size(); ++i)
            d.layers.push_back(ReadLayer(r, layers[i], Reader::Index(p, i)));
    }
    if (obj.contains("sequences")) {
        std::string p = Reader::Join(path, "sequences");
        const json& sequences = r.Array(obj, path, "sequences");
        for (std::size_t i = 0; i < sequences.size(); ++i)
            ReadSequence(r, sequences[i], Reader::Index(p, i), d.layers);
    }
    if (d.layers.empty()) r.Fail(path, "a sound needs at least one layer or sequence");
    CheckLength(r, d, path);
    return d;
}

}  // namespace

SoundDefinitionSet SoundDefinitionParser::ParseText(const std::string& text, const std::string& fileName) {
    Reader r(fileName);
    json root;
    // out_of_range derives from json::exception, so its handler has to come first. It covers
    // numbers too large for a double, such as 1e999, where the text is searched for the field to
    // name; other failures are reported against the file alone.
    try {
        root = json::parse(text);
    } catch (const json::out_of_range& e) {
        r.Fail(JsonFieldAtError::Find(text), std::string("number out of range: ") + e.what());
    } catch (const json::exception& e) {
        r.Fail("", std::string("not valid JSON: ") + e.what());
    }
    r.ExpectObject(root, "", {"sampleRate", "sounds", "comment"});
    SoundDefinitionSet set;
    set.sampleRate = r.Integer(root, "", "sampleRate", set.sampleRate, 8000, 96000);
    if (!root.contains("sounds")) r.Fail("sounds", "missing");
    const json& sounds = r.Array(root, "", "sounds");
    std::map<std::string, std::size_t> firstIndex;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        std::string path = Reader::Index("sounds", i);
        SoundDefinition d = ReadSound(r, sounds[i], path);
        // emplace leaves an existing entry alone, so on a duplicate it->second is still the index
        // of the first sound with that name.
        auto [it, inserted] = firstIndex.emplace(d.name, i);
        if (!inserted)
            r.Fail(Reader::Join(path, "name"),
                   Quote(d.name) + " is defined twice (first at " + Reader::Index("sounds", it->second) + ")");
        set.sounds.push_back(std::move(d));
    }
    return set;
}

// An empty problem text means the read succeeded. The path also serves as the file name in later
// messages.
SoundDefinitionSet SoundDefinitionParser::ParseFile(const std::string& path) {
    std::string text;
    std::string problem = ContentLimits::ReadFile(path, ContentLimits::kMaxFileBytes, text);
    if (!problem.empty()) throw SoundDefinitionError(path, "", problem);
    return ParseText(text, path);
}

}  // namespace engine
