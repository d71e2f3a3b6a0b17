/*
 * Reads the bindings JSON into axis and button lists, looks bindings up by name and supplies the
 * built-in set. ParseInputBindings checks the top level, then ReadSection walks each section and
 * calls ReadAxis or ReadButton per entry. Errors travel as BindingError exceptions and gain their
 * location on the way up: the section reader adds the binding and field, the outermost function
 * adds the file name. Unknown sections, fields and names are errors, not ignored.
 */
#include "engine/input/InputBindings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

using Json = nlohmann::json;

namespace {

// Thrown inside the parser only; ParseInputBindings turns it into the error text.
struct BindingError {
    std::string what;
};

[[noreturn]] void Fail(std::string what) {
    throw BindingError{std::move(what)};
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A list of names such as ["Left", "A"], each turned into a value by from(name).
template <class T, class From> std::vector<T> ReadNames(const Json& value, std::string_view kind, From from) {
    if (!value.is_array()) Fail("expected a list of " + std::string(kind) + " names, got " + value.dump());
    std::vector<T> out;
    for (const Json& item : value) {
        if (!item.is_string()) Fail("expected a " + std::string(kind) + " name, got " + item.dump());
        T v = from(item.get<std::string>());
        // T::Count stands for an unknown name, so from must return it for anything it does not
        // recognise. One bad name fails the whole list.
        if (v == T::Count) Fail("unknown " + std::string(kind) + " " + Quoted(item.get<std::string>()));
        out.push_back(v);
    }
    return out;
}

std::vector<Key> Keys(const Json& v) {
    return ReadNames<Key>(v, "key", [](const std::string& name) {
        Key k = KeyFromName(name);
        // KeyFromName answers None where ReadNames looks for Count, so it is translated here;
        // otherwise an unknown key would be bound as None.
        return k == Key::None ? Key::Count : k;
    });
}
std::vector<GamepadButton> Buttons(const Json& v) {
    return ReadNames<GamepadButton>(v, "gamepad button", GamepadButtonFromName);
}
std::vector<GamepadAxis> Axes(const Json& v) {
    return ReadNames<GamepadAxis>(v, "gamepad axis", GamepadAxisFromName);
}

// field is an output that always names the entry being read, so that it is still known to
// ReadSection after an exception. Fields that are absent keep the defaults of AxisBinding.
AxisBinding ReadAxis(const std::string& name, const Json& entry, std::string& field) {
    AxisBinding a;
    a.name = name;
    for (auto& [key, value] : entry.items()) {
        field = key;
        if (key == "negativeKeys")
            a.negativeKeys = Keys(value);
        else if (key == "positiveKeys")
            a.positiveKeys = Keys(value);
        else if (key == "negativeGamepadButtons")
            a.negativeGamepadButtons = Buttons(value);
        else if (key == "positiveGamepadButtons")
            a.positiveGamepadButtons = Buttons(value);
        else if (key == "gamepadAxes")
            a.gamepadAxes = Axes(value);
        else if (key == "invert") {
            if (!value.is_boolean()) Fail("expected true or false, got " + value.dump());
            a.invert = value.get<bool>();
        } else if (key == "deadZone") {
            // The type test must come first, since get<double> throws nlohmann's own exception on
            // a non-number. 0 is accepted and 1 is refused.
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() >= 1)
                Fail("expected a number from 0 up to 1, got " + value.dump());
            a.deadZone = value.get<float>();
        } else
            Fail("unknown field");
    }
    return a;
}

ButtonBinding ReadButton(const std::string& name, const Json& entry, std::string& field) {
    ButtonBinding b;
    b.name = name;
    for (auto& [key, value] : entry.items()) {
        field = key;
        if (key == "keys")
            b.keys = Keys(value);
        else if (key == "gamepadButtons")
            b.gamepadButtons = Buttons(value);
        else
            Fail("unknown field");
    }
    return b;
}

// Reads the "axes" or "buttons" section with read(name, entry, field) for each binding.
template <class Binding, class Read>
void ReadSection(const Json& root, const char* section, const char* kind, std::vector<Binding>& out,
                 Read read) {
    auto it = root.find(section);
    // A missing section is allowed and leaves the list empty; the built-in bindings are not filled
    // in.
    if (it == root.end()) return;
    if (!it->is_object()) Fail(std::string("\"") + section + "\": expected an object of bindings by name");
    // nlohmann::json keeps object keys sorted, so bindings arrive in name order, not file order. A
    // name given twice in the file arrives once, with its last value.
    for (auto& [name, entry] : it->items()) {
        // Declared outside the try so the handler can read it. It is still empty when the entry
        // itself is not an object, and the message then names only the binding.
        std::string field;
        try {
            if (!entry.is_object()) Fail("expected an object, got " + entry.dump());
            out.push_back(read(name, entry, field));
        } catch (const BindingError& e) {
            std::string where = std::string(kind) + " " + Quoted(name);
            if (!field.empty()) where += " field " + Quoted(field);
            // Throws a new error with the location in front. A deadZone of 1 on Vertical ends up
            // as: axis "Vertical" field "deadZone": expected a number from 0 up to 1, got 1.
            Fail(where + ": " + e.what);
        }
    }
}

} // namespace

// Linear, case-sensitive search; the first match wins. The index holds only while the list is
// unchanged.
int InputBindings::FindAxis(std::string_view name) const {
    for (size_t i = 0; i < axes.size(); ++i)
        if (axes[i].name == name) return int(i);
    return -1;
}

int InputBindings::FindButton(std::string_view name) const {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].name == name) return int(i);
    return -1;
}

bool ParseInputBindings(std::string_view text, std::string_view fileName, InputBindings& out,
                        std::string& error) {
    const std::string prefix = std::string(fileName) + ": ";
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) { // parse errors, and numbers out of range
        // nlohmann's message carries the line and column
        error = prefix + "not valid JSON: " + e.what();
        return false;
    }
    if (!root.is_object()) {
        error = prefix + "expected an object with \"axes\" and \"buttons\"";
        return false;
    }
    // Filled separately and moved to out only after both sections succeed, which is what keeps out
    // untouched on failure.
    InputBindings b;
    try {
        for (auto& [key, value] : root.items())
            if (key != "axes" && key != "buttons") Fail(Quoted(key) + ": unknown section");
        ReadSection(root, "axes", "axis", b.axes, ReadAxis);
        ReadSection(root, "buttons", "button", b.buttons, ReadButton);
    } catch (const BindingError& e) {
        error = prefix + e.what;
        return false;
    }
    out = std::move(b);
    return true;
}

InputBindings InputBindings::Defaults() {
    using GB = GamepadButton;
    using GA = GamepadAxis;
    InputBindings b;
    // The values are positional: name, negative keys, positive keys, negative buttons, positive
    // buttons, sticks, invert, dead zone. Reordering the members of AxisBinding would change their
    // meaning here.
    b.axes = {
        // The d-pad selects items only: bound to Horizontal too, one press would also walk the character.
        {"Horizontal", {Key::Left}, {Key::Right}, {}, {}, {GA::LeftX}, false, 0},
        {"Vertical", {Key::Down}, {Key::Up}, {}, {}, {GA::LeftY}, true, 0},
        {"Xbox360ControllerDPadX", {}, {}, {GB::DPadLeft}, {GB::DPadRight}, {}, false, 0},
        {"Xbox360ControllerRightY", {}, {}, {}, {}, {GA::RightY}, false, 0},
    };
    // Escape drives both Cancel and Pause, so one press triggers the two together.
    b.buttons = {
        {"Cancel", {Key::Escape}, {GB::B}},
        {"Fire1", {}, {GB::A}},
        {"Fire3", {}, {GB::X}},
        {"Pause", {Key::Escape}, {GB::Start}},
    };
    return b;
}

} // namespace engine
