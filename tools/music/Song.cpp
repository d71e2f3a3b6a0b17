/*
 * Turns a song's JSON text into tracks of timed notes. ParseSong reads the tempo first, because
 * the length of a whole note in seconds is needed to place notes, then hands each track to
 * ReadTrack. There NoteReader walks the nested lists recursively, and repeats are written out as
 * plain notes, so the result holds no structure beyond start times. The first error stops the
 * reading, and the caller's song is replaced only on success.
 */
#include "tools/music/Song.h"

#include "tools/audio/ParamReader.h"

#include <charconv>
#include <cmath>

namespace tools {
namespace {

// Groups and repeat blocks share this limit: eight levels inside one another are accepted and a
// ninth is refused.
constexpr int kMaxRepeatDepth = 8;
constexpr double kMaxSongSeconds = 300;

bool ParseNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so "8/2" or "1x" fails, and zero is refused, which also
    // keeps NoteLength from dividing by zero.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out > 0;
}

// Appends notes (expanding repeat blocks) to the track, moving its length on.
class NoteReader {
public:
    NoteReader(Track& track, double wholeNote, std::string where, std::string& error)
        : track_(track), whole_(wholeNote), where_(std::move(where)), error_(error) {}

    bool List(const engine::Value& notes, int depth) {
        if (!notes.IsArray()) return Fail("notes: expected a list, got " + notes.KindName());
        for (const engine::Value& n : notes.AsArray()) {
            // Counted from 1 before the item is read, so that errors can name it.
            ++index_;
            // Whatever is neither a string nor a list goes to Repeat, which reports it if it is
            // not a proper block.
            bool read = n.IsString() ? Text(n.AsString()) : n.IsArray() ? Group(n, depth) : Repeat(n, depth);
            if (!read) return false;
        }
        return true;
    }

private:
    bool Fail(const std::string& message) {
        error_ = where_ + ": " + message;
        return false;
    }

    bool Text(const std::string& text) {
        auto space = text.find(' ');
        std::string_view pitch = std::string_view(text).substr(0, space);
        // Without a space the length is empty, and NoteLength then refuses it. A second space ends
        // up in the length and is refused as well.
        std::string_view len = space == std::string::npos ? "" : std::string_view(text).substr(space + 1);
        double wholes = 0, hz = 0;
        if (!NoteLength(len, wholes))
            return Fail("note " + std::to_string(index_) + " \"" + text +
                        "\": expected a length such as 1/8");
        bool rest = pitch == "r" || pitch == "rest";
        if (!rest && !NoteFrequency(pitch, hz))
            return Fail("note " + std::to_string(index_) + " \"" + text +
                        "\": expected a note such as C4, F#3 or r");
        double seconds = wholes * whole_;
        // The track's length so far is the note's start. The full length is stored; the
        // instrument's gate shortens it only when rendering.
        if (!rest) track_.notes.push_back({track_.length, seconds, hz});
        track_.length += seconds;
        // Checked after each note, rests included, so a long repeat stops at the first note that
        // passes the limit.
        if (track_.length > kMaxSongSeconds)
            return Fail("longer than " + std::to_string(int(kMaxSongSeconds)) + " s");
        return true;
    }

    // A list inside the notes: a bar, or any group, played once (so a file can show one bar a line).
    bool Group(const engine::Value& group, int depth) {
        if (depth >= kMaxRepeatDepth) return Fail("note groups nested too deeply");
        // In ["C4 1/8", ["D4 1/8", "E4 1/8"]] the inner notes are therefore numbers 2 and 3.
        --index_; // the group's notes are counted, not the group
        return List(group, depth + 1);
    }

    bool Repeat(const engine::Value& block, int depth) {
        const engine::Value* times = block.Find("repeat");
        const engine::Value* notes = block.Find("notes");
        // Requiring exactly two fields makes an extra or misspelt one an error.
        if (!block.IsObject() || !times || !notes || block.AsObject().size() != 2 || !times->IsNumber() ||
            times->AsDouble() < 1 || times->AsDouble() > 1000 ||
            times->AsDouble() != std::floor(times->AsDouble()))
            return Fail("note " + std::to_string(index_) +
                        ": expected \"C4 1/8\" or {\"repeat\": 1–1000, \"notes\": [...]}");
        if (depth >= kMaxRepeatDepth) return Fail("repeat blocks nested too deeply");
        int saved = index_;
        for (int i = 0; i < int(times->AsDouble()); ++i) {
            // Each pass numbers the notes the same way, so an error points at the written note. A
            // block that is item 3 with two notes numbers them 4 and 5 every time, and the item
            // after it is 6.
            index_ = saved;
            if (!List(*notes, depth + 1)) return false;
        }
        return true;
    }

    Track& track_;
    double whole_;
    std::string where_;
    std::string& error_;
    int index_ = 0;
};

bool ReadInstrument(const engine::Value* v, const std::string& where, Instrument& ins, std::string& error) {
    // The instrument is optional: without one the track keeps the defaults.
    if (!v) return true;
    ParamReader r(*v, where + " instrument", error);
    r.WaveShape("wave", ins.wave);
    r.Number("duty", ins.duty, 0.02f, 0.98f);
    r.Number("attack", ins.attack, 0, 10);
    r.Number("decay", ins.decay, 0, 10);
    r.Number("sustain", ins.sustain, 0, 1);
    r.Number("release", ins.release, 0, 10);
    r.Number("gate", ins.gate, 0.05f, 1);
    r.Number("volume", ins.volume, 0, 1);
    r.Number("slide", ins.slide, -100, 100);
    r.Number("vibratoDepth", ins.vibratoDepth, 0, 1);
    r.Number("vibratoSpeed", ins.vibratoSpeed, 0, 100);
    r.Number("lowPass", ins.lowPass, 0, 22050);
    return r.Finish();
}

bool ReadTrack(const engine::Value& v, const std::string& file, int index, double wholeNote, Track& t,
               std::string& error) {
    std::string where = file + " track " + std::to_string(index + 1);
    // The name is looked up ahead of the strict reading so that even errors about the track's
    // other fields can use it. A track without a usable name goes by its position, counted from 1.
    if (const engine::Value* name = v.Find("name"); name && name->IsString())
        where = file + " track \"" + name->AsString() + "\"";
    ParamReader r(v, where, error);
    r.Text("name", t.name);
    const engine::Value* instrument = r.Field("instrument");
    const engine::Value* notes = r.Field("notes");
    // Comes before the test for missing notes, so a misspelt "notes" is reported as an unknown
    // field.
    if (!r.Finish()) return false;
    if (!notes) {
        error = where + ": field \"notes\": missing";
        return false;
    }
    return ReadInstrument(instrument, where, t.instrument, error) &&
           NoteReader(t, wholeNote, where, error).List(*notes, 0);
}

} // namespace

bool NoteFrequency(std::string_view name, double& hz) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = kSemitone[name[0] - 'A'];
    size_t pos = 1;
    if (name[pos] == '#' || name[pos] == 'b') semitone += name[pos++] == '#' ? 1 : -1;
    // The length test runs first, so "A#", which has no octave, is refused before the index could
    // pass the end.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') return false;
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; F#3 gives 12 * 4 + 6 = 54, about 185 Hz.
    int midi = 12 * (name[pos] - '0' + 1) + semitone;
    hz = 440.0 * std::exp2((midi - 69) / 12.0);
    return true;
}

bool NoteLength(std::string_view text, double& wholes) {
    auto slash = text.find('/');
    double num = 0, den = 1;
    if (!ParseNumber(text.substr(0, slash), num)) return false;
    if (slash != std::string_view::npos && !ParseNumber(text.substr(slash + 1), den)) return false;
    // "3/8" gives 0.375, which lasts 0.75 s at tempo 120, where a whole note is 2 s.
    wholes = num / den;
    return wholes <= 64;
}

bool ParseSong(const std::string& text, const std::string& file, Song& out, std::string& error) {
    engine::Value root;
    if (!ParseSourceFile(text, file, root, error)) return false;
    Song song;
    // The reader takes a non-empty error as a failure that has already happened, so callers must
    // pass an empty string.
    ParamReader r(root, file, error);
    r.Number("tempo", song.tempo, 20, 400);
    r.Number("volume", song.volume, 0, 1);
    const engine::Value* tracks = r.Field("tracks");
    if (!r.Finish()) return false;
    if (!tracks || !tracks->IsArray() || tracks->AsArray().empty()) {
        error = file + ": field \"tracks\": expected a list of tracks";
        return false;
    }
    for (size_t i = 0; i < tracks->AsArray().size(); ++i) {
        Track t;
        if (!ReadTrack(tracks->AsArray()[i], file, int(i), song.wholeNote(), t, error)) return false;
        song.length = std::max(song.length, t.length);
        song.tracks.push_back(std::move(t));
    }
    // Rests count towards the length, so this catches only songs whose tracks hold no items that
    // take time.
    if (song.length <= 0) {
        error = file + ": the song is empty";
        return false;
    }
    out = std::move(song);
    return true;
}

} // namespace tools
