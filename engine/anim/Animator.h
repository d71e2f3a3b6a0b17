#pragma once
// Animator: plays a controller on its object. Parameters steer the controller's transitions; each
// layer plays one state at a time; the clips' tracks drive properties of the object and its
// children, and the clips' events call methods on the object's components by name.
// The AnimationSystem advances every enabled animator of an active object once a frame, in
// Phase::Animators, by game time × speed × the state's speed.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;
class PoseBindings;
struct LayerPose;

struct AnimatorStateInfo {
    std::string_view name;    // valid until the animator's controller changes; empty without one
    float normalizedTime = 0; // counts plays: 1.5 is halfway through the second loop
    float length = 0;         // seconds of one play
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Behaviour {
public:
    std::string controller;         // asset name: anim/<controller>.controller.json
    float speed = 1;                // multiplies all playback (slow motion)
    std::string overrideController; // when set, anim/<name>.override.json is played instead

    Animator();
    ~Animator() override;
    static void Describe(Fields<Animator>& f);

    // Parameters by name. An unknown name, or one of another type, is reported once and ignored.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name); // stays set until a transition uses it
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name);
    int GetInteger(std::string_view name);
    bool GetBool(std::string_view name);
    // Every float, int and bool parameter by name ({"Speed": 1.5, "Grounded": true}), triggers
    // left out: the field "parameters", so Instantiate and state copies carry the values. Reading
    // loads the controller as GetFloat does. Setting writes the parameters named; a name the
    // controller lacks, a trigger or a value that does not convert is refused with the reason in
    // error, and then nothing is written.
    Value parameterValues() const;
    bool SetParameterValues(const Value& values, std::string& error);

    // Switches a layer to a state at once, at a normalized time of its clip.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentState(int layer = 0);

    int layerCount();
    void SetLayerWeight(int layer, float weight); // 0..1; layer 0 always weighs 1
    float GetLayerWeight(int layer);

    // Swaps the controller at run time: parameters that exist in both (same name and type) keep
    // their values; the layers restart in their default states, unless the new controller shares
    // the old one's layout (an override of the same base), in which case they play on.
    void SetController(std::string name);
    void SetOverrideController(std::string name); // "" goes back to `controller`
    // A controller made in code instead of a file.
    void SetControllerAsset(std::shared_ptr<const AnimatorController> asset);
    // What plays now (null: none, or its file could not be loaded, and the animator is idle).
    const AnimatorController* runtimeController();

    // One frame of dt seconds of game time (the AnimationSystem calls it).
    void Advance(float dt);

    void Awake() override;
    void OnDestroy() override;

private:
    struct Layer {
        int state = 0;
        double time = 0; // seconds since the state began, at its playing speed
        float weight = 1;
        bool enterPending = true; // events at the entry time fire on the next frame
        uint32_t epoch = 0;       // changes when the layer switches state
    };
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false; // bools and triggers
    };

    void EnsureLoaded();
    void Adopt(std::shared_ptr<const AnimatorController> next);
    Param* Find(std::string_view name, ParameterType type, const char* asked);
    void Enter(Layer& layer, int state, float normalizedTime);
    void StepLayer(size_t index, float dt);
    const AnimatorTransition* PickTransition(size_t index) const;
    bool Holds(const AnimatorTransition& t, float normalizedTime) const;
    float StateSpeed(const AnimatorState& s) const;
    bool FireEvents(size_t index, double from, double to, bool includeStart);
    bool FireEvent(const AnimationClip& clip, size_t event);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedController_, loadedOverride_; // the field values controller_ was loaded for
    std::vector<Param> params_;
    std::vector<Layer> layers_;
    std::vector<LayerPose> poses_;
    std::unique_ptr<PoseBindings> bindings_;
    bool bound_ = false;
    uint32_t controllerEpoch_ = 0; // changes when controller_ does
    AnimationSystem* system_ = nullptr;
    std::vector<std::string> reported_; // parameter and state names already reported
};

} // namespace engine
