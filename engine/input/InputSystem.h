#pragma once
// The world's input service. Feeds (SdlInputFeed in window runs, ScriptedInputFeed in headless
// runs and tests) write device state at any time; once per frame, in Phase::Input, the service
// takes a snapshot, and every query during that frame reads the snapshot. So Down and Up edges
// last exactly one frame, and a key pressed and released between two frames reads as Down in the
// next frame and Up in the one after.
//
// Axes and buttons are named by the bindings (assets/input.json, else the built-in defaults). An
// unknown name logs one error per name and reads 0 / false. Snapshots and queries allocate nothing.
#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Touch.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputSystem : public Service {
public:
    // Loads assets/input.json; a missing file means the defaults, a broken one is logged.
    explicit InputSystem(World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Replaces the bindings; every named axis and button starts released.
    void SetBindings(InputBindings bindings);
    // Parses a bindings file; on failure logs the error and keeps the defaults. True when read.
    bool LoadBindings(std::string_view text, std::string_view fileName);
    const InputBindings& bindings() const { return bindings_; }

    // Where the feeds write.
    InputDevices& devices() { return devices_; }
    // Takes the frame's snapshot (the Phase::Input hook calls it).
    void Snapshot();

    bool GetKey(Key key) const { return KeyState(key).held; }
    bool GetKeyDown(Key key) const { return KeyState(key).down; }
    bool GetKeyUp(Key key) const { return KeyState(key).up; }

    // Keys and D-pad give -1, 0 or 1 and sticks their raw value: there is no smoothing, so
    // GetAxis and GetAxisRaw read the same.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
    bool GetButton(std::string_view name) const { return ButtonState(name).held; }
    bool GetButtonDown(std::string_view name) const { return ButtonState(name).down; }
    bool GetButtonUp(std::string_view name) const { return ButtonState(name).up; }

    int touchCount() const { return touchCount_; }
    // A default Touch (fingerId -1) for an index out of range.
    Touch GetTouch(int index) const;
    Vec2 mousePosition() const { return mousePosition_; }
    // Wheel steps this frame (positive scrolls up).
    float mouseScrollDelta() const { return mouseScroll_; }

    // Logs "input: unknown <kind> "<name>"" the first time a name is asked for.
    void ReportUnknown(std::string_view kind, std::string_view name) const;

private:
    struct FrameSwitch {
        bool held = false, down = false, up = false;
        void Advance(bool rawDown, bool pressed);
    };

    const FrameSwitch& KeyState(Key key) const;
    const FrameSwitch& ButtonState(std::string_view name) const;
    float ReadAxis(const AxisBinding& axis) const;
    void SnapshotTouches();

    World& world_;
    int hook_ = 0;
    InputBindings bindings_;
    InputDevices devices_;
    std::array<FrameSwitch, kKeyCount> keys_{};
    std::array<FrameSwitch, kGamepadButtonCount> padButtons_{}; // any controller
    std::vector<FrameSwitch> buttons_;                          // per button binding
    std::vector<float> axes_;                                   // per axis binding
    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    Vec2 mousePosition_;
    float mouseScroll_ = 0;
    mutable std::vector<std::string> reportedUnknown_;
};

} // namespace engine
