/*
 * Turns raw device state into key, button, axis, touch and mouse values that stay fixed until the
 * next snapshot. The constructor installs bindings, then hooks Snapshot into the input phase.
 * Snapshot advances the physical switches first and derives named buttons and axes from them, so
 * that order matters. Name lookups return indices that are valid for both the lists in bindings_
 * and the state in buttons_ and axes_, which is why SetBindings replaces them together.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kBindingsFile = "input.json";

// The value of larger magnitude; the first on a tie, so a released source never masks a held one.
float Strongest(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// Opposite directions cancel: with both sides held the result is 1 - 1 = 0, while several held
// sources on one side still count as 1.
template <class Held>
float Direction(const std::vector<Held>& negative, const std::vector<Held>& positive, auto isHeld) {
    bool neg = std::any_of(negative.begin(), negative.end(), isHeld);
    bool pos = std::any_of(positive.begin(), positive.end(), isHeld);
    return float(pos) - float(neg);
}

} // namespace

void InputSystem::FrameSwitch::Advance(bool rawDown, bool pressed) {
    // A press released before this snapshot still counts as held for one frame.
    bool now = rawDown || (pressed && !held);
    // Both edges compare against the previous frame's held, so held is assigned last.
    down = now && !held;
    up = !now && held;
    held = now;
}

InputSystem::InputSystem(World& world) : world_(world) {
    // The defaults go in first, so a missing file still leaves complete bindings.
    SetBindings(InputBindings::Defaults());
    std::string text;
    if (Assets::Read(kBindingsFile, text))
        LoadBindings(text, kBindingsFile);
    else
        Log::Info(std::string("input: no ") + kBindingsFile + " in the assets; using the built-in bindings");
    hook_ = world_.AddHook(Phase::Input, [this] { Snapshot(); });
}

InputSystem::~InputSystem() {
    // The hook captures this, so it must not outlive the service.
    world_.RemoveHook(hook_);
}

// Clearing the held flags means a button whose key stays down through the change reads Down again
// at the next snapshot.
void InputSystem::SetBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    buttons_.assign(bindings_.buttons.size(), FrameSwitch{});
    axes_.assign(bindings_.axes.size(), 0.0f);
}

bool InputSystem::LoadBindings(std::string_view text, std::string_view fileName) {
    // Parsing into a local keeps a half-read file out of bindings_. A failure also drops bindings
    // set earlier, since the defaults replace them.
    InputBindings parsed;
    std::string error;
    if (!ParseInputBindings(text, fileName, parsed, error)) {
        Log::Error(error + " (using the built-in bindings)");
        SetBindings(InputBindings::Defaults());
        return false;
    }
    SetBindings(std::move(parsed));
    return true;
}

void InputSystem::Snapshot() {
    for (int k = 1; k < kKeyCount; ++k) {
        const RawSwitch& raw = devices_.key(Key(k));
        keys_[size_t(k)].Advance(raw.down, raw.pressed);
    }
    // All controllers are merged before the edges are taken: if two hold the same button,
    // releasing one gives no Up.
    for (int b = 0; b < kGamepadButtonCount; ++b) {
        bool down = false, pressed = false;
        for (int p = 0; p < kMaxGamepads; ++p) {
            const RawSwitch& raw = devices_.gamepad(p).buttons[size_t(b)];
            down |= raw.down;
            pressed |= raw.pressed;
        }
        padButtons_[size_t(b)].Advance(down, pressed);
    }
    mouseScroll_ = devices_.wheel();
    // Presses must be consumed above this call. The named buttons below rely on the advanced
    // switches instead, which already carry a short tap.
    devices_.ClearPresses();

    for (size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonBinding& b = bindings_.buttons[i];
        bool held = std::any_of(b.keys.begin(), b.keys.end(), [&](Key k) { return GetKey(k); }) ||
                    std::any_of(b.gamepadButtons.begin(), b.gamepadButtons.end(),
                                [&](GamepadButton g) { return padButtons_[size_t(g)].held; });
        // Edges come from the combined state: with two keys bound, pressing the second while the
        // first is held gives no new Down, and Up waits until both are released.
        FrameSwitch& s = buttons_[i];
        s.down = held && !s.held;
        s.up = !held && s.held;
        s.held = held;
    }
    for (size_t i = 0; i < axes_.size(); ++i) axes_[i] = ReadAxis(bindings_.axes[i]);
    SnapshotTouches();
    mousePosition_ = devices_.mousePosition();
}

// Sources are compared in the order keys, controller buttons, sticks, and a later one wins only
// with a larger magnitude. A held key at 1 beats a stick at -1, but a stick at -0.4 shows when no
// key or button is held.
float InputSystem::ReadAxis(const AxisBinding& a) const {
    float v = Direction(a.negativeKeys, a.positiveKeys, [&](Key k) { return GetKey(k); });
    v = Strongest(v, Direction(a.negativeGamepadButtons, a.positiveGamepadButtons,
                               [&](GamepadButton g) { return padButtons_[size_t(g)].held; }));
    for (GamepadAxis axis : a.gamepadAxes)
        for (int p = 0; p < kMaxGamepads; ++p) {
            float raw = devices_.gamepad(p).axes[size_t(axis)];
            if (a.invert) raw = -raw;
            // The dead zone cuts without rescaling: with 0.2, a raw 0.19 becomes 0 and 0.25 stays
            // 0.25.
            if (std::fabs(raw) < a.deadZone) raw = 0;
            v = Strongest(v, raw);
        }
    return v;
}

// Packs the active fingers to the front of touches_, so a finger's index can change between frames
// while its fingerId does not.
void InputSystem::SnapshotTouches() {
    touchCount_ = 0;
    for (RawTouch& r : devices_.touches()) {
        if (!r.inUse) continue;
        Touch& t = touches_[size_t(touchCount_++)];
        t.fingerId = r.id;
        t.position = r.position;
        t.deltaPosition = r.position - r.reportedPosition;
        if (!r.reported) {
            // a finger lifted within the frame it landed shows Began now and Ended next frame
            r.reported = true;
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
        } else if (r.lifted) {
            t.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            // The slot is freed only once the lift has been reported, so the end of a touch is
            // seen exactly once.
            r.inUse = false;
        } else {
            t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // This is the baseline for the next delta. Movement before the first report is absorbed
        // here, as Began shows a zero delta.
        r.reportedPosition = r.position;
    }
}

const InputSystem::FrameSwitch& InputSystem::KeyState(Key key) const {
    static const FrameSwitch released;
    return int(key) > 0 && int(key) < kKeyCount ? keys_[size_t(key)] : released;
}

const InputSystem::FrameSwitch& InputSystem::ButtonState(std::string_view name) const {
    static const FrameSwitch released;
    int i = bindings_.FindButton(name);
    if (i < 0) {
        ReportUnknown("button", name);
        return released;
    }
    return buttons_[size_t(i)];
}

float InputSystem::GetAxis(std::string_view name) const {
    int i = bindings_.FindAxis(name);
    if (i < 0) {
        ReportUnknown("axis", name);
        return 0;
    }
    return axes_[size_t(i)];
}

Touch InputSystem::GetTouch(int index) const {
    return index >= 0 && index < touchCount_ ? touches_[size_t(index)] : Touch{};
}

// Compares against stored entries such as "button Jump" piece by piece, so repeated queries for a
// known-bad name build no string.
void InputSystem::ReportUnknown(std::string_view kind, std::string_view name) const {
    for (const std::string& seen : reportedUnknown_)
        if (seen.size() == kind.size() + 1 + name.size() && seen.starts_with(kind) &&
            std::string_view(seen).substr(kind.size() + 1) == name)
            return;
    reportedUnknown_.push_back(std::string(kind) + " " + std::string(name));
    Log::Error("input: unknown " + std::string(kind) + " \"" + std::string(name) + "\" (not in " +
               kBindingsFile + "); it reads as released");
}

} // namespace engine
