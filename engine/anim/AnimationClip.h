#pragma once
// AnimationClip: a clip asset (assets/anim/<Name>.clip.json): a length, whether it loops, tracks
// that animate properties of the animator's object or its children, and timed events.
// Clips are immutable once loaded and shared by every animator that plays them.
#include "engine/core/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a track drives. Sprite frames and alpha go through the generic field path of the
// SpriteRenderer ("sprite", and the a of "color"), so the animation module needs no renderer.
enum class TrackProperty { Position, Rotation, Scale, Active, Field, Alpha };
enum class TrackValue { Number, Vec2, Bool, String };

struct AnimationTrack {
    std::string path;     // child path relative to the animator's object; "" is the object itself
    std::string property; // as written in the file ("position", "Enemy.speed", …)
    TrackProperty target = TrackProperty::Field;
    std::string component, field; // for Field and Alpha
    TrackValue value = TrackValue::Number;
    bool linear = true; // numbers interpolate linearly between keys unless the track says "step"

    std::vector<float> times;    // ascending, seconds
    std::vector<float> numbers;  // one (Number) or two (Vec2) per key
    std::vector<Value> discrete; // one per key for Bool and String tracks, ready to hand to a field

    // The value at time t (seconds, within the clip): numbers into out[0..1], or the discrete key.
    void Sample(float t, float out[2], const Value*& discreteOut) const;
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    Value argument; // null when the method takes none
};

struct AnimationClip {
    std::string name;
    std::string file; // "anim/<name>.clip.json", for messages
    float length = 1; // seconds, > 0
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // sorted by time

    // A missing event method is reported once per event of the clip, not every time it fires.
    mutable std::vector<bool> eventReported;

    // Seconds into the clip for a time since the state began (wrapped when looping, else clamped).
    float LocalTime(float stateTime) const;
};

// Reads a clip file's text; null and a message naming the place when it is not a valid clip.
std::shared_ptr<const AnimationClip> ParseClip(std::string_view text, std::string_view name,
                                               std::string& error);

} // namespace engine
