/*
 * Checks how JSON text becomes an InputBindings value and what happens when it cannot.
 * ParseInputBindings fills its output or returns false with an error text that names the file, the
 * binding and the field. InputSystem::LoadBindings is the layer above: it logs that error and
 * falls back to InputBindings::Defaults(). The shipped input.json is also compared with those
 * defaults.
 */
#include "engine/input/InputBindings.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(InputBindings, ShippedFileEqualsTheBuiltInDefaults) {
    std::string text;
    ASSERT_TRUE(Assets::Read("input.json", text));
    InputBindings shipped;
    std::string error;
    ASSERT_TRUE(ParseInputBindings(text, "input.json", shipped, error)) << error;
    // The file and the defaults in code hold the same data twice, so a change to one must be made
    // in the other as well.
    EXPECT_EQ(shipped, InputBindings::Defaults());
    // FindAxis and FindButton return an index, and a negative one means the name is absent. This
    // guards against both sides losing a name together, which the comparison above would not
    // notice.
    for (const char* axis : {"Horizontal", "Vertical", "Xbox360ControllerDPadX", "Xbox360ControllerRightY"})
        EXPECT_GE(shipped.FindAxis(axis), 0) << axis;
    for (const char* button : {"Fire1", "Fire3", "Cancel"})
        EXPECT_GE(shipped.FindButton(button), 0) << button;
}

TEST(InputBindings, ReadsARebinding) {
    const char* text = R"({
        "axes": {"Horizontal": {"negativeKeys": ["A", "Left"], "positiveKeys": ["D"], "gamepadAxes": ["rightx"],
                                "invert": true, "deadZone": 0.15}},
        "buttons": {"Fire1": {"keys": ["Return"], "gamepadButtons": ["y", "rightshoulder"]}}
    })";
    InputBindings b;
    std::string error;
    ASSERT_TRUE(ParseInputBindings(text, "input.json", b, error)) << error;
    // One axis in the text gives one axis in the result: the default axes are not added to it.
    ASSERT_EQ(b.axes.size(), 1u);
    // The two empty lists are fields the text leaves out, which is allowed. Key order is kept as
    // written, A before Left.
    EXPECT_EQ(b.axes[0],
              (AxisBinding{
                  "Horizontal", {Key::A, Key::Left}, {Key::D}, {}, {}, {GamepadAxis::RightX}, true, 0.15f}));
    ASSERT_EQ(b.buttons.size(), 1u);
    EXPECT_EQ(b.buttons[0],
              (ButtonBinding{"Fire1", {Key::Return}, {GamepadButton::Y, GamepadButton::RightShoulder}}));
}

TEST(InputBindings, ErrorsNameTheBindingAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Misspelled names are errors, not ignored: "positiveKey" fails as a field and "Rigth" as a
    // key. Gamepad buttons have their own lower-case names, so "A" is refused there though it is a
    // key. A dead zone must be from 0 up to 1, so 1.5 fails.
    const Case cases[] = {
        {R"({"axes": {)", "input.json: not valid JSON"},
        {R"([1, 2])", "input.json: expected an object with \"axes\" and \"buttons\""},
        {R"({"axis": {}})", "input.json: \"axis\": unknown section"},
        {R"({"axes": []})", "input.json: \"axes\": expected an object of bindings by name"},
        {R"({"axes": {"Horizontal": {"positiveKeys": ["Rigth"]}}})",
         "input.json: axis \"Horizontal\" field \"positiveKeys\": unknown key \"Rigth\""},
        {R"({"axes": {"Horizontal": {"positiveKeys": "Right"}}})",
         "axis \"Horizontal\" field \"positiveKeys\": expected a list of key names, got \"Right\""},
        {R"({"axes": {"Vertical": {"gamepadAxes": ["lefty", 3]}}})",
         "axis \"Vertical\" field \"gamepadAxes\": expected a gamepad axis name, got 3"},
        {R"({"axes": {"Vertical": {"gamepadAxes": ["stick"]}}})", "unknown gamepad axis \"stick\""},
        {R"({"axes": {"Vertical": {"deadZone": 1.5}}})",
         "axis \"Vertical\" field \"deadZone\": expected a number from 0 up to 1, got 1.5"},
        {R"({"axes": {"Vertical": {"deadZone": "small"}}})", "field \"deadZone\": expected a number"},
        {R"({"axes": {"Vertical": {"invert": 1}}})", "field \"invert\": expected true or false, got 1"},
        {R"({"axes": {"Vertical": {"positiveKey": ["Up"]}}})",
         "axis \"Vertical\" field \"positiveKey\": unknown field"},
        {R"({"axes": {"Vertical": 4}})", "axis \"Vertical\": expected an object, got 4"},
        {R"({"buttons": {"Fire1": {"gamepadButtons": ["A"]}}})",
         "button \"Fire1\" field \"gamepadButtons\": unknown gamepad button \"A\""},
        {R"({"buttons": {"Cancel": {"keys": [null]}}})",
         "button \"Cancel\" field \"keys\": expected a key name, got null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from filled bindings so that a parse which cleared or partly filled b before
        // failing would show up.
        InputBindings b = InputBindings::Defaults();
        std::string error;
        EXPECT_FALSE(ParseInputBindings(c.text, "input.json", b, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(b, InputBindings::Defaults()); // untouched
    }
}

TEST(InputBindings, ABrokenFileIsLoggedAndTheDefaultsApply) {
    World world;
    InputSystem& input = world.GetService<InputSystem>();
    // Empties the bindings first. The defaults found at the end can then come from LoadBindings
    // alone, not from the way the system starts.
    input.SetBindings({});
    LogCapture log;
    EXPECT_FALSE(input.LoadBindings(R"({"buttons": {"Fire1": {"keys": ["Spcae"]}}})", "input.json"));
    // One mistake gives one log line, at error level, and the text keeps the parser's detail about
    // binding and field.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
    EXPECT_NE(log.lines()[0].text.find("button \"Fire1\" field \"keys\": unknown key \"Spcae\""),
              std::string::npos);
    EXPECT_EQ(input.bindings(), InputBindings::Defaults());
}
