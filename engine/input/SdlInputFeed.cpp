/*
 * Translates SDL events into device writes, which become visible at the next snapshot. HandleEvent
 * deals with keys itself and offers other events to the controller, pointer and finger handlers
 * until one accepts. SDL's own controller and finger ids are mapped to small slots, claimed on
 * first sight and given back on removal or lift. The left mouse button and real fingers share the
 * same touch path.
 */
#include "engine/input/SdlInputFeed.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

#include <SDL.h>

namespace engine {

// Letters, digits and F1 to F12 are consecutive in both SDL's keycodes and the Key enum, so an
// offset is enough: SDLK_c is 2 past SDLK_a and gives Key::C. Reordering those runs in the enum
// would break this.
Key KeyFromSdl(int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return Key(int(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return Key(int(Key::Digit0) + (keycode - SDLK_0));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return Key(int(Key::F1) + (keycode - SDLK_F1));
    switch (keycode) {
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_LCTRL:
        return Key::LeftControl;
    default:
        return Key::None;
    }
}

// Controllers are closed before their subsystem stops. SDL counts subsystem starts, so the quit
// runs only if this feed's own start succeeded.
SdlInputFeed::~SdlInputFeed() {
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInputFeed::OpenControllers() {
    if (controllersStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("input: game controllers unavailable: ") + SDL_GetError());
        return false;
    }
    controllersStarted_ = true;
    return true;
}

bool SdlInputFeed::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // auto-repeat is not a new press
        if (!e.key.repeat) input_.devices().SetKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        return true;
    default:
        break;
    }
    return HandleController(e) || HandlePointer(e) || HandleFinger(e);
}

bool SdlInputFeed::HandleController(const SDL_Event& e) {
    InputDevices& d = input_.devices();
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For this event, which is a device index; in the other controller events it is an
        // instance id. The two must not be mixed.
        AddController(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        RemoveController(e.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (int slot = PadSlot(e.cbutton.which); slot >= 0 && e.cbutton.button < kGamepadButtonCount)
            d.SetGamepadButton(slot, GamepadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        // SDL axis values run from -32768 to 32767, so the lowest one gives slightly less than -1
        // and relies on the clamp in SetGamepadAxis.
        if (int slot = PadSlot(e.caxis.which); slot >= 0 && e.caxis.axis < kGamepadAxisCount)
            d.SetGamepadAxis(slot, GamepadAxis(e.caxis.axis), float(e.caxis.value) / 32767.0f);
        return true;
    default:
        return false;
    }
}

bool SdlInputFeed::HandlePointer(const SDL_Event& e) {
    InputDevices& d = input_.devices();
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true; // already seen as a finger
        d.SetMousePosition(FromWindow(float(e.motion.x), float(e.motion.y)));
        // Movement counts as a drag of finger 0 only while the left button is down; otherwise just
        // the mouse position changes.
        if (mouseDown_) d.TouchMove(0, d.mousePosition());
        return true;
    case SDL_MOUSEWHEEL:
        // SDL reports a flipped direction for reversed scrolling, and negating it restores the
        // usual sign.
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
            d.AddWheel(e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Mouse events that SDL synthesizes from touch are dropped here, or one finger would
        // appear twice. Other buttons are accepted as input but change nothing.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        Vec2 at = FromWindow(float(e.button.x), float(e.button.y));
        d.SetMousePosition(at);
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        if (mouseDown_)
            d.TouchDown(0, at);
        else
            d.TouchUp(0, at);
        return true;
    }
    default:
        return false;
    }
}

bool SdlInputFeed::HandleFinger(const SDL_Event& e) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
    // finger positions are fractions of the window
    Vec2 at{e.tfinger.x * float(Screen::width()), (1.0f - e.tfinger.y) * float(Screen::height())};
    // Only a finger going down may claim an id. Motion or lift of a finger that got none, because
    // the table was full, is swallowed below.
    int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
    if (id < 0) return true;
    InputDevices& d = input_.devices();
    if (e.type == SDL_FINGERDOWN)
        d.TouchDown(id, at);
    else if (e.type == SDL_FINGERMOTION)
        d.TouchMove(id, at);
    else {
        d.TouchUp(id, at);
        // Ids start at 1, so the table index is id - 1. Freeing the entry lets a later finger
        // reuse the id.
        fingers_[size_t(id - 1)].inUse = false;
    }
    return true;
}

void SdlInputFeed::AddController(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Error("input: cannot open game controller " + std::to_string(deviceIndex) + ": " +
                   SDL_GetError());
        return;
    }
    int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    int slot = PadSlot(id);
    if (slot < 0 || pads_[size_t(slot)].controller) {
        // SDL counts opens of the same device, so this close balances the extra open and leaves
        // the first handle usable.
        SDL_GameControllerClose(c); // no room, or opened twice
        return;
    }
    pads_[size_t(slot)].controller = c;
    Log::Info(std::string("input: game controller connected: ") + SDL_GameControllerName(c));
}

void SdlInputFeed::RemoveController(int32_t instanceId) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        Pad& p = pads_[i];
        if (p.instanceId != instanceId) continue;
        if (p.controller) SDL_GameControllerClose(p.controller);
        // Resetting instanceId to -1 makes the slot free for the next controller, and
        // ReleaseGamepad stops its last buttons and axes from staying active.
        p = Pad{};
        input_.devices().ReleaseGamepad(int(i));
        Log::Info("input: game controller disconnected");
    }
}

// The search runs to the end even after a free slot is found, since the controller may sit further
// on: with ids -1 and 7, asking for 7 gives slot 1, not 0.
int SdlInputFeed::PadSlot(int32_t instanceId) {
    int free = -1;
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].instanceId == instanceId) return int(i);
        if (free < 0 && pads_[i].instanceId < 0) free = int(i);
    }
    if (free >= 0) pads_[size_t(free)].instanceId = instanceId;
    return free;
}

// Known fingers are matched before a free entry is considered, so a repeated down event keeps its
// id.
int SdlInputFeed::FingerId(int64_t sdlId, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].inUse && fingers_[i].sdlId == sdlId) return int(i) + 1;
    if (!allocate) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].inUse) {
            fingers_[i] = {sdlId, true};
            return int(i) + 1;
        }
    return -1;
}

// Window y grows downwards from the top: at height 720, y = 100 becomes 620.
Vec2 SdlInputFeed::FromWindow(float x, float y) const {
    return {x, float(Screen::height()) - y};
}

} // namespace engine
