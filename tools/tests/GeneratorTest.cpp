// The sound and music generators: what they render, read back through the engine's WAV decoder.
#include "tools/audio/WavWriter.h"
#include "tools/music/Sequencer.h"
#include "tools/sfx/SfxSynth.h"

#include "engine/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tools;

namespace {

// The range is half-open and its end is cut to the vector's size, so the defaults cover all
// samples and an empty range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// Upward zero crossings per second over a stretch: the pitch of a simple wave.
double Pitch(const std::vector<float>& s, size_t from, size_t to, int rate) {
    int crossings = 0;
    // Starting one past from keeps s[i - 1] inside the stretch. The caller must keep to above from
    // and within the vector, since neither is checked. Over 11025 samples at 44100 Hz, 100
    // crossings give 400 Hz and one more or less moves the result by 4 Hz.
    for (size_t i = from + 1; i < to; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    return crossings * double(rate) / double(to - from);
}

} // namespace

TEST(SfxGenerator, SmallParameterFileGivesAValidWavOfItsLength) {
    SfxParams p;
    std::string error;
    ASSERT_TRUE(ParseSfxParams(R"({"wave": "sine", "frequency": 440, "attack": 0.01, "sustain": 0.1,
                                   "decay": 0.09, "volume": 0.5})",
                               "beep.json", p, error))
        << error;
    std::string bytes = EncodeWav16(RenderSfx(p), kSampleRate);
    engine::PcmData pcm;
    ASSERT_TRUE(engine::DecodeWav(bytes, pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.sampleRate, 44100);
    // Without a duration the envelope sets the length: 0.01 + 0.1 + 0.09 s at 44100 Hz.
    EXPECT_EQ(pcm.frameCount(), 8820u); // 0.2 s
    int16_t peak = *std::max_element(pcm.samples.begin(), pcm.samples.end());
    EXPECT_NEAR(peak, 0.5 * 32767, 400) << "volume sets the level";
    // The last sample lies one step before the end, where the squared decay is about 6e-8, far too
    // little to reach one 16-bit step.
    EXPECT_EQ(pcm.samples.back(), 0) << "the decay ends in silence";
}

TEST(SfxGenerator, DurationSlideAndJumpShapeTheSound) {
    SfxParams p;
    p.wave = Wave::Sine;
    p.frequency = 400;
    // Sustain outlasts the 0.5 s duration, so the sound is cut off before the envelope can fade.
    p.sustain = 1;
    p.decay = 0;
    p.duration = 0.5f;
    p.pitchJump = 2;
    p.pitchJumpAt = 0.25f;
    auto jump = RenderSfx(p);
    ASSERT_EQ(jump.size(), size_t(0.5 * kSampleRate)) << "duration overrides the envelope's length";
    EXPECT_NEAR(Pitch(jump, 0, 11025, kSampleRate), 400, 10);
    // The jump at 0.25 s falls on sample 11025, so the two stretches meet exactly there.
    EXPECT_NEAR(Pitch(jump, 11025, 22050, kSampleRate), 800, 10);

    // Zero turns the jump off, because RenderSfx applies it only for times above 0.
    p.pitchJumpAt = 0;
    p.slide = -1; // an octave down per second
    auto slide = RenderSfx(p);
    // The stretch is centred on sample 21525, or 0.488 s, where the slide has brought 400 Hz down
    // to about 285 Hz. One crossing counts for 42 Hz in so short a stretch, so the tolerance
    // accepts only a count of 7, which reads as 294 Hz.
    EXPECT_NEAR(Pitch(slide, 21000, 22050, kSampleRate), 400 * std::exp2(-0.488), 15);
}

TEST(SfxGenerator, BadParameterFilesNameTheFileAndField) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"wave": "sqaure"})",
         R"(hurt.json: field "wave": expected square, saw, sine, noise or triangle, got "sqaure")"},
        {R"({"atack": 0.1})", R"(hurt.json: field "atack": unknown)"},
        {R"({"volume": 2})", R"(hurt.json: field "volume": expected a number from 0 to 1, got 2)"},
        {R"({"decay": "long"})", R"(hurt.json: field "decay": expected a number, got a string)"},
        {R"({"sustain": 0, "decay": 0})", "hurt.json: the sound is empty"},
        {R"([1, 2])", "hurt.json: expected a JSON object"},
        {R"({"wave": )", "hurt.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Fresh parameters for each case keep a partly parsed file from affecting the next one.
        SfxParams p;
        std::string error;
        EXPECT_FALSE(ParseSfxParams(c.json, "hurt.json", p, error));
        // rfind from position 0 matches only at the start, so an expected text may stop early. The
        // last case uses this to check the file name and leave the JSON parser's own wording open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(MusicGenerator, NoteNamesAndLengths) {
    struct Case {
        const char* name;
        double hz;
    };
    // The cases cover a natural, a sharp, a flat and a low octave; A0 is four octaves below A4, so
    // 440 / 16 = 27.5 Hz.
    for (Case c :
         {Case{"A4", 440}, Case{"C4", 261.63}, Case{"C#4", 277.18}, Case{"Bb3", 233.08}, Case{"A0", 27.5}}) {
        double hz = 0;
        ASSERT_TRUE(NoteFrequency(c.name, hz)) << c.name;
        EXPECT_NEAR(hz, c.hz, 0.01) << c.name;
    }
    // In turn: a letter outside A to G, no octave, an octave too high, a sharp without an octave,
    // a lower-case letter and a two-digit octave.
    for (const char* bad : {"H4", "C", "C9", "C#", "c4", "C44"}) {
        double hz;
        EXPECT_FALSE(NoteFrequency(bad, hz)) << bad;
    }
    double w = 0;
    EXPECT_TRUE(NoteLength("3/8", w));
    EXPECT_DOUBLE_EQ(w, 0.375);
    EXPECT_TRUE(NoteLength("2", w));
    EXPECT_DOUBLE_EQ(w, 2);
    // A length must be a whole number or a complete fraction: a missing part, a zero denominator,
    // a minus sign or a letter is refused.
    for (const char* bad : {"", "1/0", "/8", "1/", "-1/4", "x"}) EXPECT_FALSE(NoteLength(bad, w)) << bad;
}

TEST(MusicGenerator, RepeatsAndRestsSetTheLoopLength) {
    // 120 bpm: a whole note is 2 s. Melody: 2 × (1/4 + 1/4 rest) = 2 s; bass: a one-note bar and a rest.
    Song song;
    std::string error;
    ASSERT_TRUE(ParseSong(R"({"tempo": 120, "tracks": [
        {"name": "melody", "instrument": {"wave": "square", "release": 1},
         "notes": [{"repeat": 2, "notes": ["C5 1/4", "r 1/4"]}]},
        {"name": "bass", "instrument": {"wave": "triangle"}, "notes": [["C3 1/2"], "r 1/2"]}]})",
                          "tune.json", song, error))
        << error;
    ASSERT_EQ(song.tracks.size(), 2u);
    // Rests move time forward but are not stored, so two rounds of note and rest leave two notes.
    ASSERT_EQ(song.tracks[0].notes.size(), 2u);
    // The second round starts after a 0.5 s note and a 0.5 s rest.
    EXPECT_DOUBLE_EQ(song.tracks[0].notes[1].start, 1.0);
    EXPECT_DOUBLE_EQ(song.length, 2.0);

    auto samples = RenderSong(song, 8000);
    // 2 s at 8000 Hz: the ringing tail adds no samples to the loop.
    ASSERT_EQ(samples.size(), 16000u);
    EXPECT_GT(Peak(samples), 0.3f);
    EXPECT_LE(Peak(samples), 0.95f);
    // The last melody note (held 1.0–1.45 s) rings for 1 s more, past the end: its tail wraps to
    // the start, where every note of its own starts from silence, so the loop does not click.
    EXPECT_GT(Peak(samples, 15990), 0.03f);
    EXPECT_GT(Peak(samples, 0, 1), 0.03f) << "the first sample holds the wrapped tail";
}

TEST(MusicGenerator, BadSongsNameTheTrackAndNote) {
    struct Case {
        const char* json;
        const char* error;
    };
    // A track is named in the message if it has a name and otherwise numbered from 1, as notes
    // are. The nested repeats ask for a million whole notes from a very short file, which the
    // length limit must refuse.
    const Case cases[] = {
        {R"({"tracks": [{"name": "bass", "notes": ["C4 1/8", "X4 1/8"]}]})",
         R"(song.json track "bass": note 2 "X4 1/8": expected a note such as C4)"},
        {R"({"tracks": [{"notes": ["C4"]}]})", R"(song.json track 1: note 1 "C4": expected a length)"},
        {R"({"tracks": [{"notes": [{"repeat": 0, "notes": []}]}]})",
         R"(song.json track 1: note 1: expected)"},
        {R"({"tracks": [{"name": "lead", "instrument": {"wave": "piano"}, "notes": []}]})",
         R"(song.json track "lead" instrument: field "wave")"},
        {R"({"tempo": 0, "tracks": []})", R"(song.json: field "tempo")"},
        {R"({"tracks": []})", R"(song.json: field "tracks": expected a list)"},
        {R"({"tracks": [{"notes": ["r 1/4"]}], "tmepo": 3})", R"(song.json: field "tmepo": unknown)"},
        {R"({"tracks": [{"notes": [{"repeat": 1000, "notes": [{"repeat": 1000, "notes": ["C4 1"]}]}]}]})",
         "song.json track 1: longer than 300 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Song song;
        std::string error;
        EXPECT_FALSE(ParseSong(c.json, "song.json", song, error));
        // Only the start of the message is compared, so cases can leave out the wording that
        // follows the location.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
