/*
 * Turns the JSON text of a clip into a checked AnimationClip, and at playback maps a state's
 * running time into the clip and samples tracks there. ParseClip reads the length first, since key
 * and event times are checked against it, and ReadTrack settles a track's value kind before
 * reading its keys. A broken rule raises AssetError, which ParseClip turns into null and a
 * message. Sample and LocalTime lean on those rules: at least one key, ascending times, a length
 * above zero.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AssetReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

using anim_detail::AssetError;
using anim_detail::AssetReader;

// Only one output is written: discreteOut for Bool and String tracks, out for the others, so the
// caller must choose by the track's value kind. discreteOut points into the track and lives no
// longer than the clip.
void AnimationTrack::Sample(float t, float out[2], const Value*& discreteOut) const {
    // the first key after t; keys before the first and after the last hold their value
    size_t next = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    // When keys share a time the last of them wins: with times 0, 1, 1, 2 and t = 1, next is 3 and
    // at is 2. That gives a linear track an instant jump.
    size_t at = next == 0 ? 0 : next - 1;
    if (value == TrackValue::Bool || value == TrackValue::String) {
        discreteOut = &discrete[at];
        return;
    }
    const int stride = value == TrackValue::Vec2 ? 2 : 1;
    float mix = 0;
    size_t to = at;
    // Outside the keys, and on step tracks, to stays equal to at, so the blend below yields the
    // held key unchanged.
    if (linear && next > 0 && next < times.size() && times[next] > times[at]) {
        mix = (t - times[at]) / (times[next] - times[at]);
        to = next;
    }
    // Vec2 keys lie as x, y pairs, so key 3 starts at numbers[6]. With keys 10 at 0 s and 20 at 2
    // s, t = 0.5 gives mix 0.25 and the value 12.5.
    for (int i = 0; i < stride; ++i) {
        float a = numbers[at * stride + i], b = numbers[to * stride + i];
        out[i] = a + (b - a) * mix;
    }
}

float AnimationClip::LocalTime(float stateTime) const {
    if (!loop) return std::clamp(stateTime, 0.0f, length);
    // fmod keeps the sign of its input, so time that has run backwards needs one length added: in
    // a 2 s loop, -0.5 becomes 1.5. A time of exactly one length wraps to 0.
    float t = std::fmod(stateTime, length);
    return t < 0 ? t + length : t;
}

namespace {

// The property a track names, and the kind of value its keys must hold (Field: from the first key).
void ReadTarget(const AssetReader& r, AnimationTrack& track) {
    const std::string& p = track.property;
    struct Known {
        const char* name;
        TrackProperty target;
        TrackValue value;
        const char* component;
        const char* field;
    };
    static const Known known[] = {
        {"position", TrackProperty::Position, TrackValue::Vec2, "", ""},
        {"rotation", TrackProperty::Rotation, TrackValue::Number, "", ""},
        {"scale", TrackProperty::Scale, TrackValue::Vec2, "", ""},
        {"active", TrackProperty::Active, TrackValue::Bool, "", ""},
        {"sprite", TrackProperty::Field, TrackValue::String, "SpriteRenderer", "sprite"},
        {"alpha", TrackProperty::Alpha, TrackValue::Number, "SpriteRenderer", "color"},
    };
    for (auto& k : known)
        if (p == k.name) {
            track.target = k.target;
            track.value = k.value;
            track.component = k.component;
            track.field = k.field;
            return;
        }
    // Exactly one dot with text on both sides is accepted: "Enemy.speed" passes, while "speed",
    // ".speed", "Enemy." and "A.b.c" are refused.
    size_t dot = p.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == p.size() ||
        p.find('.', dot + 1) != std::string::npos)
        r.Fail("property \"" + p +
               "\": expected position, rotation, scale, active, sprite, alpha or \"Component.field\"");
    track.target = TrackProperty::Field;
    track.component = p.substr(0, dot);
    track.field = p.substr(dot + 1);
    // The first key fixes the kind for the whole track, so true followed by 1 fails later in
    // ReadKeyValue. An empty list or a value of another kind falls to Number here and is left for
    // the later checks to refuse.
    const auto& keys = r.Array("keys");
    const Value* first = keys.empty() || !keys[0].IsObject() ? nullptr : keys[0].Find("value");
    track.value = first && first->IsBool()     ? TrackValue::Bool
                  : first && first->IsString() ? TrackValue::String
                                               : TrackValue::Number;
}

// Appends one key's value to the list its kind uses: one or two entries in numbers, or one in
// discrete. Sample indexes by key, so each key must add exactly that many.
void ReadKeyValue(const AssetReader& key, AnimationTrack& track) {
    const Value& v = key.Require("value");
    switch (track.value) {
    case TrackValue::Number:
        track.numbers.push_back(key.Number("value"));
        return;
    case TrackValue::Vec2: {
        // The size is tested before the elements are read, and ok stops the loop at the first bad
        // one.
        bool ok = v.IsArray() && v.AsArray().size() == 2;
        for (size_t i = 0; ok && i < 2; ++i)
            ok = v.AsArray()[i].IsNumber() && std::isfinite(v.AsArray()[i].AsDouble());
        if (!ok) key.Fail("\"value\": expected [x, y], got " + v.KindName());
        track.numbers.push_back(float(v.AsArray()[0].AsDouble()));
        track.numbers.push_back(float(v.AsArray()[1].AsDouble()));
        return;
    }
    case TrackValue::Bool:
        if (!v.IsBool()) key.Fail("\"value\": expected true or false, got " + v.KindName());
        break;
    case TrackValue::String:
        if (!v.IsString()) key.Fail("\"value\": expected a string, got " + v.KindName());
        break;
    }
    track.discrete.push_back(v);
}

AnimationTrack ReadTrack(const Value& v, size_t index, const AnimationClip& clip) {
    AssetReader r(v, "track " + std::to_string(index));
    r.OnlyKeys({"path", "property", "interpolation", "keys"});
    AnimationTrack track;
    track.path = r.String("path", "");
    track.property = r.String("property");
    // A second reader over the same value, so that messages from here on also name the track's
    // path and property, which are known only now.
    AssetReader named(v, r.place() + " (\"" + track.path + "\" " + track.property + ")");
    ReadTarget(named, track);
    std::string interpolation = named.String("interpolation", "linear");
    if (interpolation != "linear" && interpolation != "step")
        named.Fail("\"interpolation\": expected \"linear\" or \"step\", got \"" + interpolation + "\"");
    track.linear = interpolation == "linear";
    const auto& keys = named.Array("keys");
    if (keys.empty()) named.Fail("no keys");
    for (size_t i = 0; i < keys.size(); ++i) {
        AssetReader key(keys[i], named.place() + " key " + std::to_string(i));
        key.OnlyKeys({"time", "value"});
        float t = key.Number("time");
        // Both ends are allowed: a key at exactly 0 or exactly the clip's length is valid.
        if (t < 0 || t > clip.length)
            key.Fail("\"time\": " + std::to_string(t) + " is outside the clip (0 to " +
                     std::to_string(clip.length) + " s)");
        // Equal times pass, since Sample uses them for jumps; only a step back is refused, because
        // its binary search needs sorted times.
        if (!track.times.empty() && t < track.times.back()) key.Fail("\"time\": keys must be in time order");
        track.times.push_back(t);
        ReadKeyValue(key, track);
    }
    return track;
}

AnimationEvent ReadEvent(const Value& v, size_t index, const AnimationClip& clip) {
    AssetReader r(v, "event " + std::to_string(index));
    r.OnlyKeys({"time", "method", "argument"});
    AnimationEvent e;
    e.time = r.Number("time");
    if (e.time < 0 || e.time > clip.length) r.Fail("\"time\": outside the clip");
    e.method = r.String("method");
    if (e.method.empty()) r.Fail("\"method\": empty");
    // Without an argument in the file, e.argument keeps its default null.
    if (const Value* a = r.Find("argument")) {
        if (!a->IsBool() && !a->IsNumber() && !a->IsString())
            r.Fail("\"argument\": expected a boolean, number or string, got " + a->KindName());
        e.argument = *a;
    }
    return e;
}

} // namespace

std::shared_ptr<const AnimationClip> ParseClip(std::string_view text, std::string_view name,
                                               std::string& error) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::string(name);
    clip->file = "anim/" + clip->name + ".clip.json";
    try {
        Value root = anim_detail::ParseObject(text);
        AssetReader r(root, "");
        r.OnlyKeys({"length", "loop", "tracks", "events"});
        clip->length = r.Number("length");
        // Written as a negated comparison so that NaN would fail too. LocalTime and the animator's
        // loop count divide by this length.
        if (!(clip->length > 0)) r.Fail("\"length\": must be more than 0 s");
        clip->loop = r.Bool("loop", false);
        const auto& tracks = r.Array("tracks");
        for (size_t i = 0; i < tracks.size(); ++i) clip->tracks.push_back(ReadTrack(tracks[i], i, *clip));
        const auto& events = r.Array("events");
        for (size_t i = 0; i < events.size(); ++i) clip->events.push_back(ReadEvent(events[i], i, *clip));
        // A stable sort keeps events of equal time in file order, which is the order they fire in.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // Sized after the events are complete, as the flags are matched to them by index.
        clip->eventReported.assign(clip->events.size(), false);
    } catch (const AssetError& e) {
        error = clip->file + ": " + e.what();
        return nullptr;
    }
    return clip;
}

} // namespace engine
