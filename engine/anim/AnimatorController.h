#pragma once
// AnimatorController: a controller asset (assets/anim/<Name>.controller.json): parameters, layers,
// and per layer a state machine of states playing clips, joined by transitions on conditions and
// exit times. Immutable once loaded and shared by every animator that uses it.
#include "engine/anim/AnimationClip.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false; // triggers start unset
};

enum class ConditionOp { Greater, Less, Equals, NotEquals, True, False, Trigger };

struct AnimatorCondition {
    int parameter = 0; // index into the controller's parameters
    ConditionOp op = ConditionOp::True;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = 0;                                // state index in the same layer
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 0;               // normalized time of the source state (1 = one play of its clip)
    float duration = 0;               // read and kept; the switch itself is instant
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // null: an empty state that animates nothing
    float speed = 1;
    int speedParameter = -1; // float parameter multiplying the speed, or -1
    std::vector<AnimatorTransition> transitions;

    // Seconds of one play: the clip's length, or 1 for an empty state (its exit times count seconds).
    float length() const { return clip ? clip->length : 1.0f; }
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1; // layer 0 always weighs 1
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions; // tried before the current state's

    int FindState(std::string_view name) const;
};

struct AnimatorController {
    std::string name; // the asset's name (an override controller's own name)
    std::string base; // the controller whose layout this is: its own name, or an override's base
    std::string file; // for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers; // at least one

    int FindParameter(std::string_view name) const;
};

// Finds a clip by name for a controller being read: null (and why) when it cannot be loaded.
using ClipSource =
    std::function<std::shared_ptr<const AnimationClip>(std::string_view name, std::string& why)>;

// Reads a controller file's text; null and a message naming the place when it is not valid.
std::shared_ptr<const AnimatorController> ParseController(std::string_view text, std::string_view name,
                                                          const ClipSource& clips, std::string& error);

} // namespace engine
