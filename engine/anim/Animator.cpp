/*
 * Plays a controller as one state machine per layer. Each frame Advance loads a newly named
 * controller, binds it if needed, steps the layers in order and then applies one pose for them
 * all. A step moves the state's time, fires the events it passed and takes at most one transition.
 * Events run component code that may call Play, swap the controller or destroy the animator, so
 * epoch counters and a Ref tell the callers when to stop. params_ and layers_ run parallel to the
 * controller's own lists, and Adopt keeps them so.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/PoseBindings.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

BRIMBLE_COMPONENT(Animator);

// Constructor and destructor are defined here because the header only forward-declares
// PoseBindings, and the unique_ptr needs the complete type to delete it.
Animator::Animator() : bindings_(std::make_unique<PoseBindings>()) {}

// Covers an animator destroyed without OnDestroy having run; otherwise system_ is already null
// here.
Animator::~Animator() {
    if (system_) system_->Remove(*this);
}

// "parameters" has no member of its own: it is read and written through the two methods, so a
// write gets the same checks as a call from code.
void Animator::Describe(Fields<Animator>& f) {
    f.Public("controller", &Animator::controller)
        .Public("speed", &Animator::speed)
        .Public("overrideController", &Animator::overrideController)
        .Property("parameters", &Animator::parameterValues, &Animator::SetParameterValues);
}

void Animator::Awake() {
    system_ = &world().GetService<AnimationSystem>();
    system_->Add(*this);
}

void Animator::OnDestroy() {
    if (system_) system_->Remove(*this);
    // Cleared so that the destructor does not call into the system a second time.
    system_ = nullptr;
}

// ---- parameters as one value -----------------------------------------------------------------

Value Animator::parameterValues() const {
    // Reading may have to load the controller first, which changes the animator although the
    // method is const.
    const_cast<Animator*>(this)->EnsureLoaded();
    // Starts as an empty object, so an animator without a controller yields {} and not null.
    Value out = Value::Members{};
    if (!controller_) return out;
    for (size_t i = 0; i < params_.size(); ++i) {
        const AnimatorParameter& p = controller_->parameters[i];
        const Param& v = params_[i];
        switch (p.type) {
        case ParameterType::Float:
            out.Set(p.name, FieldCodec<float>::Write(v.f));
            break;
        case ParameterType::Int:
            out.Set(p.name, FieldCodec<int>::Write(v.i));
            break;
        case ParameterType::Bool:
            out.Set(p.name, v.b);
            break;
        case ParameterType::Trigger:
            break; // a pending trigger is an event, not a state
        }
    }
    return out;
}

bool Animator::SetParameterValues(const Value& values, std::string& error) {
    // Null means nothing to set and counts as success.
    if (values.IsNull()) return true;
    if (!values.IsObject()) {
        error = "expected an object of parameter values, got " + values.KindName();
        return false;
    }
    EnsureLoaded();
    // Work goes into a copy that replaces params_ only at the end. With {"Speed": 2, "Bogus": 1},
    // Speed may already be changed in the copy when Bogus fails, and the animator still keeps its
    // old Speed.
    std::vector<Param> next = params_; // all or nothing
    for (auto& [name, v] : values.AsObject()) {
        // Without a controller no name can be found, so any entry is refused, while an empty
        // object still succeeds.
        const int i = controller_ ? controller_->FindParameter(name) : -1;
        if (i < 0 || controller_->parameters[size_t(i)].type == ParameterType::Trigger) {
            error = "parameter \"" + name + "\": " +
                    (i < 0 ? "the controller has no such parameter" : "a trigger cannot be set as a value");
            return false;
        }
        Param& p = next[size_t(i)];
        bool ok = false;
        switch (controller_->parameters[size_t(i)].type) {
        case ParameterType::Float:
            ok = FieldCodec<float>::Read(v, p.f, error);
            break;
        case ParameterType::Int:
            ok = FieldCodec<int>::Read(v, p.i, error);
            break;
        // Only Bool reaches this case, as triggers were refused above.
        default:
            ok = FieldCodec<bool>::Read(v, p.b, error);
            break;
        }
        if (!ok) {
            error = "parameter \"" + name + "\": " + error;
            return false;
        }
    }
    params_ = std::move(next);
    return true;
}

// ---- controller -----------------------------------------------------------------------------

// The fields may change under the animator (scene files, the headless runner's set), so every
// entry point compares them with what was loaded; comparing names allocates nothing.
void Animator::EnsureLoaded() {
    if (controller == loadedController_ && overrideController == loadedOverride_) return;
    // The names are stored before the load, so a file that fails to load is not asked for again on
    // each call; the animator stays idle until one of the two fields changes.
    loadedController_ = controller;
    loadedOverride_ = overrideController;
    if (!overrideController.empty())
        Adopt(AnimationAssets::Override(overrideController));
    else if (!controller.empty())
        Adopt(AnimationAssets::Controller(controller));
    else
        Adopt(nullptr);
}

// Makes next the controller and fits the runtime lists to it. The old controller is held until the
// end because its parameter list is needed to match values by name.
void Animator::Adopt(std::shared_ptr<const AnimatorController> next) {
    std::shared_ptr<const AnimatorController> old = std::move(controller_);
    controller_ = std::move(next);
    // Counts even a swap to null or to the same asset, so a caller in the middle of firing events
    // can tell that its indices and pointers may be stale.
    ++controllerEpoch_;
    // Only marks the bindings as outdated; Advance binds again on the next frame, once, however
    // many swaps came before it.
    bound_ = false;
    if (!controller_) {
        // Going through no controller loses the parameter values: the next controller finds no old
        // one and starts from its defaults.
        params_.clear();
        layers_.clear();
        return;
    }
    // Built apart from params_, since old values are read by their old index while new ones are
    // placed by the new. If Speed was parameter 0 and is now parameter 2 with the same type,
    // params[2] takes params_[0].
    std::vector<Param> params(controller_->parameters.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const AnimatorParameter& p = controller_->parameters[i];
        int before = old ? old->FindParameter(p.name) : -1;
        if (before >= 0 && old->parameters[size_t(before)].type == p.type)
            params[i] = params_[size_t(before)];
        else
            params[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    params_ = std::move(params);
    // With the same base and as many layers, the stored state indices still fit, so states, times
    // and weights carry on. The parameters above were refitted either way.
    if (old && old->base == controller_->base && layers_.size() == controller_->layers.size()) return;
    layers_.assign(controller_->layers.size(), {});
    for (size_t l = 0; l < layers_.size(); ++l) {
        layers_[l].state = controller_->layers[l].defaultState;
        layers_[l].weight = controller_->layers[l].defaultWeight;
    }
    // Kept as long as layers_, because ApplyPose writes poses_ by layer index.
    poses_.assign(layers_.size(), {});
}

void Animator::SetController(std::string name) {
    controller = std::move(name);
    EnsureLoaded();
}

void Animator::SetOverrideController(std::string name) {
    overrideController = std::move(name);
    EnsureLoaded();
}

void Animator::SetControllerAsset(std::shared_ptr<const AnimatorController> asset) {
    // Settles the name fields first. Otherwise a pending change of name would be loaded by the
    // next call and replace the asset given here. The asset then plays until one of the fields
    // changes.
    EnsureLoaded();
    Adopt(std::move(asset));
}

const AnimatorController* Animator::runtimeController() {
    EnsureLoaded();
    return controller_.get();
}

// ---- parameters -----------------------------------------------------------------------------

Animator::Param* Animator::Find(std::string_view name, ParameterType type, const char* asked) {
    EnsureLoaded();
    if (controller_) {
        int i = controller_->FindParameter(name);
        if (i >= 0 && controller_->parameters[size_t(i)].type == type) return &params_[size_t(i)];
    }
    // The key includes the calling method, so SetFloat and GetFloat on the same bad name are
    // reported once each. The list outlives a change of controller.
    std::string key = std::string(asked) + " " + std::string(name);
    if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
        reported_.push_back(key);
        Log::Error("Animator on \"" + gameObject().path() + "\": " + asked + "(\"" + std::string(name) +
                       "\"): " +
                       (controller_ ? "no parameter of that name and type in " + controller_->file
                                    : std::string("no controller")),
                   &gameObject());
    }
    return nullptr;
}

void Animator::SetFloat(std::string_view n, float v) {
    if (Param* p = Find(n, ParameterType::Float, "SetFloat")) p->f = v;
}
void Animator::SetInteger(std::string_view n, int v) {
    if (Param* p = Find(n, ParameterType::Int, "SetInteger")) p->i = v;
}
void Animator::SetBool(std::string_view n, bool v) {
    if (Param* p = Find(n, ParameterType::Bool, "SetBool")) p->b = v;
}
// Triggers share the bool slot b, but the type check in Find keeps GetBool and SetBool away from
// them.
void Animator::SetTrigger(std::string_view n) {
    if (Param* p = Find(n, ParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (Param* p = Find(n, ParameterType::Trigger, "ResetTrigger")) p->b = false;
}
// Falls back to 0 when the parameter is missing, as GetInteger does; GetBool falls back to false.
float Animator::GetFloat(std::string_view n) {
    Param* p = Find(n, ParameterType::Float, "GetFloat");
    return p ? p->f : 0;
}
int Animator::GetInteger(std::string_view n) {
    Param* p = Find(n, ParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
bool Animator::GetBool(std::string_view n) {
    Param* p = Find(n, ParameterType::Bool, "GetBool");
    return p && p->b;
}

// ---- states and layers ----------------------------------------------------------------------

void Animator::Enter(Layer& layer, int state, float normalizedTime) {
    // The layer's index is worked out from its address, so the argument must be an element of
    // layers_ and not a copy.
    const AnimatorState& s = controller_->layers[size_t(&layer - layers_.data())].states[size_t(state)];
    layer.state = state;
    // A normalized time of 0.5 in a state 2 s long starts at 1 s.
    layer.time = double(normalizedTime) * s.length();
    layer.enterPending = true;
    // Raised even when the layer enters the state it is already in, so a restart is noticed as
    // well.
    ++layer.epoch;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    EnsureLoaded();
    int s = -1;
    // A bad layer index leaves s at -1 and so ends in the same report as an unknown state.
    if (controller_ && layer >= 0 && layer < int(layers_.size()))
        s = controller_->layers[size_t(layer)].FindState(state);
    if (s < 0) {
        std::string key = "Play " + std::to_string(layer) + " " + std::string(state);
        if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
        reported_.push_back(key);
        Log::Error("Animator on \"" + gameObject().path() + "\": Play(\"" + std::string(state) + "\", " +
                       std::to_string(layer) + "): no such state" +
                       (controller_ ? " in " + controller_->file : std::string(" (no controller)")),
                   &gameObject());
        return;
    }
    Enter(layers_[size_t(layer)], s, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentState(int layer) {
    EnsureLoaded();
    if (!controller_ || layer < 0 || layer >= int(layers_.size())) return {};
    const Layer& l = layers_[size_t(layer)];
    const AnimatorState& s = controller_->layers[size_t(layer)].states[size_t(l.state)];
    // Time is not wrapped, so the normalized time of a looping state goes on growing past 1.
    return {s.name, float(l.time / s.length()), s.length()};
}

int Animator::layerCount() {
    EnsureLoaded();
    return int(layers_.size());
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureLoaded();
    // Layer 0 and indices out of range are ignored without a message.
    if (layer > 0 && layer < int(layers_.size())) layers_[size_t(layer)].weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) {
    EnsureLoaded();
    if (layer < 0 || layer >= int(layers_.size())) return 0;
    return layer == 0 ? 1.0f : layers_[size_t(layer)].weight;
}

// ---- one frame ------------------------------------------------------------------------------

float Animator::StateSpeed(const AnimatorState& s) const {
    // A negative speedParameter means the state has none, and the factor is then 1.
    return s.speed * (s.speedParameter >= 0 ? params_[size_t(s.speedParameter)].f : 1.0f);
}

// All conditions must hold together; a transition with no conditions and no exit time holds at
// once.
bool Animator::Holds(const AnimatorTransition& t, float normalizedTime) const {
    // The normalized time counts plays since the state began, so an exit time of 1.5 passes
    // halfway through the second loop and stays passed from then on.
    if (t.hasExitTime && normalizedTime < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Param& p = params_[size_t(c.parameter)];
        const bool isInt = controller_->parameters[size_t(c.parameter)].type == ParameterType::Int;
        const double v = isInt ? double(p.i) : double(p.f);
        // For an int parameter the threshold is rounded down: Greater than 2.5 compares with 2 and
        // first holds at 3.
        const double threshold = isInt ? std::floor(double(c.threshold)) : double(c.threshold);
        bool ok = false;
        switch (c.op) {
        case ConditionOp::Greater:
            ok = v > threshold;
            break;
        case ConditionOp::Less:
            ok = v < threshold;
            break;
        case ConditionOp::Equals:
            ok = v == threshold;
            break;
        case ConditionOp::NotEquals:
            ok = v != threshold;
            break;
        case ConditionOp::True:
        case ConditionOp::Trigger:
            ok = p.b;
            break;
        case ConditionOp::False:
            ok = !p.b;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Any-state transitions first, then the current state's, each list in its written order.
const AnimatorTransition* Animator::PickTransition(size_t index) const {
    const AnimatorLayer& layer = controller_->layers[index];
    const Layer& l = layers_[index];
    const AnimatorState& current = layer.states[size_t(l.state)];
    const float normalized = float(l.time / current.length());
    // A transition back to the current state is skipped unless it allows that; otherwise one whose
    // condition stays true would restart the state every frame.
    for (const AnimatorTransition& t : layer.anyStateTransitions)
        if ((t.to != l.state || t.canTransitionToSelf) && Holds(t, normalized)) return &t;
    for (const AnimatorTransition& t : current.transitions)
        if (Holds(t, normalized)) return &t;
    return nullptr;
}

void Animator::StepLayer(size_t index, float dt) {
    // Noted before the events run, to tell afterwards whether one of them called Play on this
    // layer.
    const uint32_t epoch = layers_[index].epoch;
    {
        Layer& l = layers_[index];
        const AnimatorState& s = controller_->layers[index].states[size_t(l.state)];
        const double from = l.time;
        // The stored time is already scaled, so a change of speed affects only later frames and
        // never makes the position jump. A step of 0.1 s at speed 0.5 in a state of speed 2 adds
        // 0.1 s. A negative product runs the time backwards.
        l.time += double(dt) * double(speed) * double(StateSpeed(s));
        const bool includeStart = l.enterPending;
        // Cleared before the events fire, so that a Play called from one of them can set it again
        // for the next frame.
        l.enterPending = false;
        if (!FireEvents(index, from, l.time, includeStart)) return;
    }
    if (layers_[index].epoch != epoch) return; // an event switched the state itself
    const AnimatorTransition* t = PickTransition(index);
    if (!t) return;
    // Only the transition taken uses up its triggers. They are cleared before the entry events
    // fire, so a trigger set by one of those events survives.
    for (const AnimatorCondition& c : t->conditions)
        if (c.op == ConditionOp::Trigger) params_[size_t(c.parameter)].b = false;
    Layer& l = layers_[index];
    Enter(l, t->to, 0);
    // The events at the entry time fire right below; left set, the flag would fire them again on
    // the next frame.
    l.enterPending = false;
    // from and to are equal, so only events at exactly time 0 of the new state can fire.
    FireEvents(index, l.time, l.time, true);
}

void Animator::Advance(float dt) {
    EnsureLoaded();
    if (!controller_) return;
    if (!bound_) {
        bindings_->Bind(gameObject(), *controller_);
        bound_ = true;
    }
    // Becomes empty if the animator is destroyed, which makes it possible to test for that without
    // touching the object's members.
    Ref<Animator> self(this);
    const uint32_t epoch = controllerEpoch_;
    for (size_t i = 0; i < layers_.size(); ++i) {
        StepLayer(i, dt);
        // an event may have removed this animator or swapped its controller
        if (!self || controllerEpoch_ != epoch) return;
    }
    // Comes after all layers have stepped, so the pose shows the states this frame's transitions
    // led to.
    ApplyPose();
}

void Animator::ApplyPose() {
    for (size_t i = 0; i < layers_.size(); ++i) {
        const Layer& l = layers_[i];
        const AnimatorState& s = controller_->layers[i].states[size_t(l.state)];
        // A state without a clip gets time 0. Looping clips are wrapped and others clamped here,
        // while l.time itself runs on.
        poses_[i] = {l.state, s.clip ? s.clip->LocalTime(float(l.time)) : 0.0f, l.weight};
    }
    bindings_->Apply(*controller_, poses_);
}

// ---- events ---------------------------------------------------------------------------------

// Fires the events of the layer's clip whose time lies in (from, to] ([from, to] on entry),
// every loop included. False when an event changed the layer, the controller or the animator.
bool Animator::FireEvents(size_t index, double from, double to, bool includeStart) {
    const AnimationClip* clip = controller_->layers[index].states[size_t(layers_[index].state)].clip.get();
    // to equal to from is let through, since firing the events at a state's entry relies on it.
    if (!clip || clip->events.empty() || to < from) return true; // playing backwards fires none
    const double length = clip->length;
    // A clip that does not loop has just loop 0, so its events are not repeated while the state's
    // time runs past its end.
    double firstLoop = clip->loop ? std::floor(from / length) : 0;
    const double lastLoop = clip->loop ? std::floor(to / length) : 0;
    // At most nine loops are visited: with a 1 s clip and a step from 0 to 20.5, loops 12 to 20
    // are.
    firstLoop = std::max(firstLoop, lastLoop - 8); // a huge step fires the last loops only
    Ref<Animator> self(this);
    const uint32_t epoch = controllerEpoch_, layerEpoch = layers_[index].epoch;
    for (double loop = firstLoop; loop <= lastLoop; ++loop)
        for (size_t e = 0; e < clip->events.size(); ++e) {
            const double at = loop * length + clip->events[e].time;
            // Leaving out from keeps an event on a frame boundary from firing twice: one at 1.0
            // fires in the step 0.9 to 1.0 and is skipped in 1.0 to 1.1.
            if (at > to || at < from || (at == from && !includeStart)) continue;
            if (!FireEvent(*clip, e)) return false;
            // The order of the tests matters: members can be read only while self is set, and
            // layers_ may be shorter after a controller swap, so the layer is looked at last.
            if (!self || controllerEpoch_ != epoch || layers_[index].epoch != layerEpoch) return false;
        }
    return true;
}

// Calls the method on every component of the object that has it; true unless the object's
// animator went away during the call.
bool Animator::FireEvent(const AnimationClip& clip, size_t index) {
    const AnimationEvent& e = clip.events[index];
    Ref<Animator> self(this);
    Object& o = gameObject();
    bool handled = false;
    std::string error;
    // Goes by index and reads the size anew each round, because the called method may add or
    // remove components.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        const TypeInfo* info = c.typeInfo();
        if (!info || !info->FindMethod(e.method)) continue;
        // Set before the call, so a method that fails or throws still counts as found and does not
        // lead to the message below.
        handled = true;
        // An exception is logged and the remaining components are still called. Unlike a refused
        // call, it is logged every time.
        try {
            if (!CallMethod(c, e.method, e.argument, error) && !clip.eventReported[index]) {
                // The flag sits in the shared clip, so one report covers every animator that plays
                // it.
                clip.eventReported[index] = true;
                Log::Error(clip.file + " event at " + std::to_string(e.time) + " s on \"" + o.path() +
                               "\": " + error,
                           &o);
            }
        } catch (const std::exception& ex) {
            Log::Exception("animation event " + e.method + " of \"" + o.path() + "\": " + ex.what());
        }
        // If the animator is gone, its object may be gone too, so the loop must not go on to read
        // o.
        if (!self) return false;
    }
    if (!handled && !clip.eventReported[index]) {
        clip.eventReported[index] = true;
        Log::Error(clip.file + " event at " + std::to_string(e.time) + " s: no component of \"" + o.path() +
                       "\" has a method \"" + e.method + "\"",
                   &o);
    }
    // Also returned when no component had the method: a missing method does not stop the playback.
    return true;
}

} // namespace engine
