/*
 * Drives an InputSystem frame by frame and checks what game code reads from it. Tests change the
 * live state through a ScriptedInputFeed or directly on the devices, then step the world, which
 * takes the snapshot the queries answer from. Readings therefore follow a change only after the
 * next Frame(). Bindings turn keys, controller buttons and sticks into named buttons and axes. The
 * static Input functions take no world and depend on one being current.
 */
#include "engine/input/InputSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputFeed.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// The members must stay in this order: input is fetched from world, and feed is built on input.
struct InputWorld {
    World world;
    InputSystem& input = world.GetService<InputSystem>();
    ScriptedInputFeed feed{input};
    void Frame() { world.Step(kFrame); }
};

// The "Cancel" button as held/down/up letters, "-" for false, e.g. "HD-".
std::string CancelReading() {
    return std::string(Input::GetButton("Cancel") ? "H" : "-") +
           (Input::GetButtonDown("Cancel") ? "D" : "-") + (Input::GetButtonUp("Cancel") ? "U" : "-");
}

} // namespace

TEST(InputSystem, KeyAndButtonEdgesLastOneFrame) {
    // Each step changes the feed, then runs one frame; the reading is taken during that frame.
    struct Case {
        const char* name;
        std::vector<std::function<void(ScriptedInputFeed&)>> steps;
        std::vector<std::string> readings;
    };
    // key and pad build one step each. The step holds down by value, since it runs after the call
    // that made it has returned.
    auto key = [](bool down) { return [down](ScriptedInputFeed& f) { f.SetKey(Key::Escape, down); }; };
    auto pad = [](bool down) { return [down](ScriptedInputFeed& f) { f.SetButton("Cancel", down); }; };
    auto none = [](ScriptedInputFeed&) {};
    // Both changes happen before the next frame, so the system never gets a snapshot between them.
    auto tap = [](ScriptedInputFeed& f) { f.SetKey(Key::Escape, true), f.SetKey(Key::Escape, false); };
    // A tap within one frame must not get lost: it reads as pressed in that frame, "HD-", and as
    // released in the next, "--U". A release followed by a press within one frame leaves the
    // button held with no edge. With two sources the button is held while either is down, so the
    // up edge comes with the second release.
    const Case cases[] = {
        {"press, hold, release", {key(true), none, key(false), none}, {"HD-", "H--", "--U", "---"}},
        {"press and release within one frame", {tap, none, none}, {"HD-", "--U", "---"}},
        {"release and press again within one frame stays held",
         {key(true), [](ScriptedInputFeed& f) { f.SetKey(Key::Escape, false), f.SetKey(Key::Escape, true); }},
         {"HD-", "H--"}},
        {"controller button", {pad(true), none, pad(false)}, {"HD-", "H--", "--U"}},
        // the key and the controller button both drive "Cancel": releasing one of two is no edge
        {"two sources overlap", {key(true), pad(true), key(false), pad(false)}, {"HD-", "H--", "H--", "--U"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that no held key or pending release carries over.
        InputWorld w;
        std::vector<std::string> readings;
        for (auto& step : c.steps) {
            step(w.feed);
            w.Frame();
            readings.push_back(CancelReading());
        }
        EXPECT_EQ(readings, c.readings);
    }
}

TEST(InputSystem, KeyQueriesReadTheSnapshotNotTheLiveState) {
    InputWorld w;
    w.feed.SetKey(Key::Space, true);
    EXPECT_FALSE(w.input.GetKey(Key::Space)); // not before the next frame
    w.Frame();
    // Comes after the snapshot, so this frame still reads Space as held and newly pressed. The
    // release shows up after the next Frame().
    w.feed.SetKey(Key::Space, false);
    EXPECT_TRUE(w.input.GetKey(Key::Space));
    EXPECT_TRUE(w.input.GetKeyDown(Key::Space));
    EXPECT_FALSE(w.input.GetKeyDown(Key::Up));
    w.Frame();
    EXPECT_TRUE(w.input.GetKeyUp(Key::Space));
    // None stands for no key, and 200 is cast to Key without a named enumerator. Both must read as
    // released.
    EXPECT_FALSE(w.input.GetKey(Key::None));
    EXPECT_FALSE(w.input.GetKey(Key(200)));
}

TEST(InputSystem, AxesFromKeysDPadAndSticks) {
    struct Case {
        const char* name;
        // Works on the devices and not through the feed, so a case can choose the controller
        // number and the raw sign of a stick.
        std::function<void(InputDevices&)> set;
        const char* axis;
        float expected;
    };
    using GB = GamepadButton;
    using GA = GamepadAxis;
    // Left stick up is negative on the device, so -0.6 reads as 0.6 on Vertical, while the right
    // stick keeps its sign. Out of range values are cut off: -3 gives -1. Sources are not added
    // up: a key at 1 and a stick at -0.4 give 1, the larger in size, not 0.6. Opposite keys do
    // cancel out to 0.
    const Case cases[] = {
        {"right arrow", [](InputDevices& d) { d.SetKey(Key::Right, true); }, "Horizontal", 1},
        {"left arrow", [](InputDevices& d) { d.SetKey(Key::Left, true); }, "Horizontal", -1},
        {"both arrows cancel out",
         [](InputDevices& d) { d.SetKey(Key::Left, true), d.SetKey(Key::Right, true); }, "Horizontal", 0},
        {"up arrow is positive", [](InputDevices& d) { d.SetKey(Key::Up, true); }, "Vertical", 1},
        {"left stick x is raw", [](InputDevices& d) { d.SetGamepadAxis(0, GA::LeftX, 0.3f); }, "Horizontal",
         0.3f},
        {"left stick pushed up reads positive",
         [](InputDevices& d) { d.SetGamepadAxis(0, GA::LeftY, -0.6f); }, "Vertical", 0.6f},
        {"stick beyond the range is clamped", [](InputDevices& d) { d.SetGamepadAxis(0, GA::LeftX, -3); },
         "Horizontal", -1},
        {"the stronger source wins",
         [](InputDevices& d) { d.SetKey(Key::Right, true), d.SetGamepadAxis(1, GA::LeftX, -0.4f); },
         "Horizontal", 1},
        {"a second controller counts", [](InputDevices& d) { d.SetGamepadAxis(1, GA::LeftX, -0.4f); },
         "Horizontal", -0.4f},
        {"d-pad leaves Horizontal alone", [](InputDevices& d) { d.SetGamepadButton(0, GB::DPadLeft, true); },
         "Horizontal", 0},
        {"d-pad axis right", [](InputDevices& d) { d.SetGamepadButton(0, GB::DPadRight, true); },
         "Xbox360ControllerDPadX", 1},
        {"d-pad axis both ways",
         [](InputDevices& d) {
             d.SetGamepadButton(0, GB::DPadLeft, true), d.SetGamepadButton(0, GB::DPadRight, true);
         },
         "Xbox360ControllerDPadX", 0},
        {"d-pad axis ignores the stick", [](InputDevices& d) { d.SetGamepadAxis(0, GA::LeftX, 1); },
         "Xbox360ControllerDPadX", 0},
        {"right stick y is positive pushed down",
         [](InputDevices& d) { d.SetGamepadAxis(0, GA::RightY, 0.7f); }, "Xbox360ControllerRightY", 0.7f},
        {"arrows do not move the right stick axis", [](InputDevices& d) { d.SetKey(Key::Down, true); },
         "Xbox360ControllerRightY", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputWorld w;
        c.set(w.input.devices());
        w.Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.expected);
        // GetAxis must match GetAxisRaw after a single frame: the value is not eased in over time.
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.expected);
    }
}

TEST(InputSystem, DeadZoneZeroesSmallStickValues) {
    InputWorld w;
    InputBindings b = InputBindings::Defaults();
    // The cast turns the signed index into a vector index, which is valid because the defaults do
    // contain "Horizontal".
    b.axes[size_t(b.FindAxis("Horizontal"))].deadZone = 0.2f;
    w.input.SetBindings(b);
    w.feed.SetAxis("Horizontal", 0.19f);
    w.Frame();
    EXPECT_EQ(w.input.GetAxis("Horizontal"), 0);
    w.feed.SetAxis("Horizontal", -0.25f);
    w.Frame();
    // Past the dead zone the value comes through unchanged: -0.25 stays -0.25 and is not rescaled
    // to the range that remains. The size counts, not the sign, while 0.19 above falls below 0.2
    // and reads 0.
    EXPECT_FLOAT_EQ(w.input.GetAxis("Horizontal"), -0.25f);
}

TEST(InputSystem, ScriptedAxesReadAsSetThroughTheController) {
    InputWorld w;
    w.feed.SetAxis("Vertical", 0.5f); // the stick is inverted in the bindings; the reading is not
    w.feed.SetAxis("Xbox360ControllerDPadX", -1);
    w.Frame();
    EXPECT_FLOAT_EQ(w.input.GetAxis("Vertical"), 0.5f);
    EXPECT_FLOAT_EQ(w.input.GetAxis("Xbox360ControllerDPadX"), -1);
    EXPECT_EQ(w.input.GetAxis("Horizontal"), 0); // the d-pad selects items, it does not walk
    EXPECT_FALSE(w.input.GetKey(Key::Left));     // nor press the arrow key
    // Setting the axis to 0 has to undo the -1 from before, or the d-pad would stay pressed to the
    // left.
    w.feed.SetAxis("Xbox360ControllerDPadX", 0);
    w.Frame();
    EXPECT_EQ(w.input.GetAxis("Xbox360ControllerDPadX"), 0);
}

TEST(InputSystem, ShippedButtonsKeepControllerApartFromGameKeys) {
    // The game reads Space, Up and Shift itself: a controller button must not press them.
    InputWorld w;
    w.feed.SetButton("Fire1", true);
    w.feed.SetButton("Fire3", true);
    w.Frame();
    EXPECT_TRUE(w.input.GetButton("Fire1"));
    EXPECT_TRUE(w.input.GetButton("Fire3"));
    for (Key k : {Key::Space, Key::Up, Key::LeftShift, Key::RightShift}) EXPECT_FALSE(w.input.GetKey(k));
    w.feed.SetKey(Key::Space, true);
    w.Frame();
    w.feed.SetButton("Fire1", false);
    w.Frame();
    // Space is still held here. If it were also bound to Fire1, the button would stay down and
    // give no up edge, so this shows that the two are apart in the other direction too.
    EXPECT_TRUE(w.input.GetButtonUp("Fire1"));
    EXPECT_FALSE(w.input.GetButtonUp("Fire3"));
}

TEST(InputSystem, UnknownNamesLogOncePerNameAndReadReleased) {
    InputWorld w;
    LogCapture log;
    w.Frame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Input::GetAxis("Horizontl"), 0);
        EXPECT_FALSE(Input::GetButton("Jump"));
        EXPECT_FALSE(Input::GetButtonDown("Jump"));
        // The feed meets the unknown name as well. Three rounds of two reads and one write still
        // give one log line for "Jump", and the total of two lines below rules out a separate
        // message from the feed.
        w.feed.SetButton("Jump", true);
    }
    EXPECT_EQ(log.Count("input: unknown axis \"Horizontl\""), 1);
    EXPECT_EQ(log.Count("input: unknown button \"Jump\""), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Input, ReadsReleasedWithoutAWorld) {
    // The test means something only if no world is current, so one left alive by an earlier test
    // stops it here.
    ASSERT_EQ(World::Current(), nullptr);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::touchCount(), 0);
    // With no touch to return, GetTouch gives a value whose fingerId is -1, so a caller can tell
    // it from a real finger.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

TEST(Key, NamesRoundTrip) {
    // Starts at 1, leaving out Key(0). A key added without a name that maps back to it fails here,
    // with its number in the trace.
    for (int i = 1; i < kKeyCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(KeyFromName(KeyName(Key(i))), Key(i));
    }
    EXPECT_EQ(KeyFromName("LeftShift"), Key::LeftShift);
    EXPECT_EQ(KeyFromName("7"), Key::Digit7);
    EXPECT_EQ(KeyFromName("F12"), Key::F12);
    // Key::None is the answer for a name that is not known. Names are case-sensitive, so "left"
    // fails, and "Shift" fails because it does not say which side.
    for (const char* bad : {"", "left", "F13", "AA", "Shift"}) EXPECT_EQ(KeyFromName(bad), Key::None) << bad;
}
