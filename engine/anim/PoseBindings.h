#pragma once
// Private to engine/anim: the properties an animator's clips drive, resolved once against its
// object and children, and the writing of each frame's pose. Binding allocates; applying does not.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

class Object;
class Component;

// What one layer shows this frame.
struct LayerPose {
    int state = 0;
    float localTime = 0; // seconds into the state's clip
    float weight = 1;
};

class PoseBindings {
public:
    // Resolves every track of every state's clip; a track whose object, component or field is
    // missing is reported once here and then left alone.
    void Bind(Object& root, const AnimatorController& controller);
    // Layers in order: a higher layer with weight > 0 overrides what lower ones set for the
    // properties it animates; numbers blend with the lower layers' value by the weight.
    void Apply(const AnimatorController& controller, std::span<const LayerPose> layers);

private:
    struct Target {
        std::string path;
        TrackProperty property = TrackProperty::Field;
        std::string component, field;
        TrackValue value = TrackValue::Number;

        Ref<Object> object;
        Ref<Component> owner;
        void* self = nullptr; // owner as its field list expects it
        const FieldInfo* info = nullptr;
        bool ok = false;

        bool written = false; // by some layer this frame
        float numbers[2] = {0, 0};
        const Value* discrete = nullptr;
        Value scratch; // a number, or {"w": a}: the colour form that sets only the alpha
    };

    int TargetFor(const AnimationTrack& track, const AnimationClip& clip, size_t trackIndex);
    bool Resolve(Target& t, const std::string& where);
    void Write(Target& t);
    void Report(const std::string& text);

    Ref<Object> root_;
    std::vector<Target> targets_;
    std::vector<std::vector<std::vector<int>>> trackTargets_; // [layer][state][track] → target
    std::string error_;
};

} // namespace engine
