/*
 * Reads a sound effect's JSON into a parameter set, starting from the defaults and overwriting the
 * fields that are present. The ranges given here are the limits that the error messages quote.
 */
#include "tools/sfx/SfxParams.h"

#include "tools/audio/ParamReader.h"

namespace tools {

bool ParseSfxParams(const std::string& text, const std::string& file, SfxParams& out, std::string& error) {
    engine::Value root;
    if (!ParseSourceFile(text, file, root, error)) return false;
    SfxParams p;
    ParamReader r(root, file, error);
    r.WaveShape("wave", p.wave);
    r.Number("frequency", p.frequency, 1, 20000);
    r.Number("minFrequency", p.minFrequency, 1, 20000);
    r.Number("slide", p.slide, -100, 100);
    r.Number("deltaSlide", p.deltaSlide, -1000, 1000);
    r.Number("vibratoDepth", p.vibratoDepth, 0, 1);
    r.Number("vibratoSpeed", p.vibratoSpeed, 0, 100);
    r.Number("pitchJump", p.pitchJump, 0.05f, 20);
    r.Number("pitchJumpAt", p.pitchJumpAt, 0, 10);
    r.Number("attack", p.attack, 0, 10);
    r.Number("sustain", p.sustain, 0, 10);
    r.Number("punch", p.punch, 0, 1);
    r.Number("decay", p.decay, 0, 10);
    r.Number("duty", p.duty, 0, 1);
    r.Number("dutySweep", p.dutySweep, -10, 10);
    r.Number("lowPass", p.lowPass, 0, 22050);
    r.Number("lowPassSweep", p.lowPassSweep, -100000, 100000);
    r.Number("highPass", p.highPass, 0, 22050);
    r.Number("volume", p.volume, 0, 1);
    r.Number("duration", p.duration, 0, 30);
    r.Integer("seed", p.seed, 1, 1 << 30);
    // The length is judged only after this, when all values are known to be in range.
    if (!r.Finish()) return false;
    // An empty object passes: the defaults give 0 + 0.1 + 0.2 = 0.3 s. A positive duration is
    // enough even when the three times are 0.
    if (p.length() <= 0) {
        error = file + ": the sound is empty (attack, sustain and decay are all 0, and no duration)";
        return false;
    }
    // Assigned last, so a refused file leaves the caller's parameters as they were.
    out = p;
    return true;
}

} // namespace tools
