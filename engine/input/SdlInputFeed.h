#pragma once
// Input from SDL in window runs: keyboard, mouse (as finger 0), touch fingers and game
// controllers with hot-plug. The window loop hands every event to HandleEvent. Screen y is
// flipped to a bottom-left origin using Screen::height().
#include "engine/input/InputSystem.h"

#include <array>
#include <cstdint>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInputFeed {
public:
    explicit SdlInputFeed(InputSystem& input) : input_(input) {}
    // Closes the controllers it opened.
    ~SdlInputFeed();
    SdlInputFeed(const SdlInputFeed&) = delete;
    SdlInputFeed& operator=(const SdlInputFeed&) = delete;

    // Starts SDL's game controller support; controllers already plugged in then arrive as
    // device-added events. False (with a log line) when SDL refuses.
    bool OpenControllers();

    // True when the event was input and has been taken into account.
    bool HandleEvent(const SDL_Event& event);

private:
    struct Pad {
        int32_t instanceId = -1;
        _SDL_GameController* controller = nullptr;
    };
    struct Finger {
        int64_t sdlId = 0;
        bool inUse = false;
    };

    bool HandleController(const SDL_Event& event);
    bool HandlePointer(const SDL_Event& event);
    bool HandleFinger(const SDL_Event& event);
    void AddController(int deviceIndex);
    void RemoveController(int32_t instanceId);
    // The slot of a controller, given one on first sight; -1 when all are taken.
    int PadSlot(int32_t instanceId);
    // Our finger id (1…) for an SDL finger; 0 is the mouse.
    int FingerId(int64_t sdlId, bool allocate);
    Vec2 FromWindow(float x, float y) const;

    InputSystem& input_;
    std::array<Pad, kMaxGamepads> pads_{};
    std::array<Finger, kMaxTouches> fingers_{};
    bool mouseDown_ = false;
    bool controllersStarted_ = false;
};

// Our key for an SDL keycode, Key::None for keys the game does not read.
Key KeyFromSdl(int32_t keycode);

} // namespace engine
