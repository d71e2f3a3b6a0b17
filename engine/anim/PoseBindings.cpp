/*
 * Connects animation tracks to the object properties they drive and writes each frame's mixed
 * result. Bind comes first: it resolves each track to a shared target and records the target's
 * index by layer, state and track. Apply then samples the current clips layer by layer into those
 * targets and hands each one touched to Write at the end. Apply must get the controller that was
 * bound, since the recorded indices follow its layout.
 */
#include "engine/anim/PoseBindings.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void PoseBindings::Report(const std::string& text) {
    // The object may be gone by the time something is reported, so the path falls back to "?".
    Object* root = root_.get();
    Log::Error("Animator on \"" + (root ? root->path() : std::string("?")) + "\": " + text, root);
}

bool PoseBindings::Resolve(Target& t, const std::string& where) {
    Object* root = root_.get();
    Object* o = t.path.empty() ? root : root->transform().Find(t.path);
    if (!o) {
        Report(where + ": no object at path \"" + t.path + "\"");
        return false;
    }
    t.object.Reset(o);
    // Transform and active tracks need only the object; the rest of the function finds a component
    // and its field.
    if (t.property != TrackProperty::Field && t.property != TrackProperty::Alpha) return true;
    for (auto& c : o->components()) {
        const TypeInfo* info = c->typeInfo();
        if (!info || info->name != t.component) continue;
        // The first component of the named type decides: if it lacks the field, the search ends
        // there.
        t.info = info->FindField(t.field);
        if (!t.info) {
            Report(where + ": " + t.component + " has no field \"" + t.field + "\"");
            return false;
        }
        t.owner.Reset(c.get());
        t.self = ComponentRegistry::Self(*c);
        // The value's shape is built once here, so that Write only has to replace the number
        // inside it.
        t.scratch =
            t.property == TrackProperty::Alpha ? Value(Value::Members{{"w", Value(1.0)}}) : Value(0.0);
        return true;
    }
    Report(where + ": no " + t.component + " on \"" + (t.path.empty() ? o->name : t.path) + "\"");
    return false;
}

int PoseBindings::TargetFor(const AnimationTrack& track, const AnimationClip& clip, size_t trackIndex) {
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Target& t = targets_[i];
        // Tracks that drive the same property share one target, which is what lets layers override
        // and blend each other. A target that failed to resolve is found here as well, so its
        // problem is not reported again for each clip.
        if (t.path == track.path && t.property == track.target && t.component == track.component &&
            t.field == track.field && t.value == track.value)
            return int(i);
    }
    Target t;
    t.path = track.path;
    t.property = track.target;
    t.component = track.component;
    t.field = track.field;
    t.value = track.value;
    t.ok = Resolve(t, clip.file + " track " + std::to_string(trackIndex) + " (\"" + track.path + "\" " +
                          track.property + ")");
    targets_.push_back(std::move(t));
    return int(targets_.size() - 1);
}

void PoseBindings::Bind(Object& root, const AnimatorController& controller) {
    root_.Reset(&root);
    targets_.clear();
    // States without a clip keep an empty list, and Apply skips them before looking at it.
    trackTargets_.assign(controller.layers.size(), {});
    for (size_t l = 0; l < controller.layers.size(); ++l) {
        const auto& states = controller.layers[l].states;
        trackTargets_[l].resize(states.size());
        for (size_t s = 0; s < states.size(); ++s) {
            const AnimationClip* clip = states[s].clip.get();
            if (!clip) continue;
            for (size_t k = 0; k < clip->tracks.size(); ++k)
                trackTargets_[l][s].push_back(TargetFor(clip->tracks[k], *clip, k));
        }
    }
}

void PoseBindings::Apply(const AnimatorController& controller, std::span<const LayerPose> layers) {
    for (auto& t : targets_) t.written = false;
    for (size_t l = 0; l < layers.size() && l < trackTargets_.size(); ++l) {
        const LayerPose& pose = layers[l];
        // The bottom layer counts as full weight whatever its pose says.
        const float weight = l == 0 ? 1.0f : pose.weight;
        if (weight <= 0) continue;
        const AnimationClip* clip = controller.layers[l].states[size_t(pose.state)].clip.get();
        if (!clip) continue;
        const auto& map = trackTargets_[l][size_t(pose.state)];
        for (size_t k = 0; k < clip->tracks.size(); ++k) {
            Target& t = targets_[size_t(map[k])];
            if (!t.ok) continue;
            float v[2] = {0, 0};
            const Value* d = nullptr;
            clip->tracks[k].Sample(pose.localTime, v, d);
            // Blending needs a value from a lower layer in this same frame; otherwise last frame's
            // number would be mixed in. With 10 from layer 0 and 20 from layer 1 at weight 0.25
            // the result is 12.5, but if layer 0 does not drive the property it is 20.
            const bool blend = t.written && weight < 1;
            // Discrete values cannot be mixed, so at any weight above 0 the higher layer's value
            // replaces the lower one.
            if (d) t.discrete = d;
            for (int i = 0; i < 2 && !d; ++i) t.numbers[i] = blend ? Lerp(t.numbers[i], v[i], weight) : v[i];
            t.written = true;
        }
    }
    // Written once after all layers, so objects do not see the values in between. Properties no
    // layer touched this frame keep what they have.
    for (auto& t : targets_)
        if (t.written) Write(t);
}

void PoseBindings::Write(Target& t) {
    Object* o = t.object.get();
    if (!o) return;
    Transform& tr = o->transform();
    // unchanged transforms are not written: a write would teleport a physics body every frame
    switch (t.property) {
    case TrackProperty::Position: {
        // Tracks carry x and y only; z is taken from the object so that its depth is kept.
        Vec3 p = tr.localPosition(), n{t.numbers[0], t.numbers[1], p.z};
        if (!(n == p)) tr.SetLocalPosition(n);
        return;
    }
    case TrackProperty::Rotation:
        if (tr.localRotation() != t.numbers[0]) tr.SetLocalRotation(t.numbers[0]);
        return;
    case TrackProperty::Scale: {
        Vec3 s = tr.localScale(), n{t.numbers[0], t.numbers[1], s.z};
        if (!(n == s)) tr.SetLocalScale(n);
        return;
    }
    case TrackProperty::Active:
        if (o->activeSelf() != t.discrete->AsBool()) o->SetActive(t.discrete->AsBool());
        return;
    case TrackProperty::Field:
    case TrackProperty::Alpha:
        break;
    }
    // self points into the owner, so it must not be used once the component is gone.
    if (!t.owner.get()) return;
    const Value* v = t.discrete;
    if (!v) {
        // For alpha the number sits in the single "w" member that Resolve put into scratch.
        Value& number = t.property == TrackProperty::Alpha ? t.scratch.AsObject()[0].second : t.scratch;
        number = Value(double(t.numbers[0]));
        v = &t.scratch;
    }
    // After a refused value the target is switched off and Apply skips it until the next Bind, so
    // the error is logged once and not every frame.
    if (!t.info->set(t.self, *v, error_)) {
        Report("\"" + t.path + "\" " + t.component + "." + t.field + ": " + error_);
        t.ok = false;
    }
}

} // namespace engine
