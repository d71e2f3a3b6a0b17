/*
 * Feeds scripted and SDL input events into an InputSystem and checks what a game would read back
 * after the next world step. Events given to either feed take effect when World::Step runs, so
 * each check sends its events first, steps one frame and then reads. The touch tests print the
 * touches of the frame into one string, which pins ids, order, phase, position and movement
 * together. The SDL tests build raw events by hand and also cover keys, controllers and the key
 * table.
 */
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/input/SdlInputFeed.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Indexed by the enum's value, so the names must stay in the order of TouchPhase; a phase added
// past the fifth would read beyond the table.
const char* PhaseName(TouchPhase p) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[int(p)];
}

// Every touch of the frame as "id:Phase@x,y+dx,dy", in order.
std::string Touches() {
    // Default stream formatting drops a trailing ".0", so a position of 200.0f prints as 200. With
    // no touches the result is the empty string.
    std::ostringstream out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        out << (i ? " " : "") << t.fingerId << ":" << PhaseName(t.phase) << "@" << t.position.x << ","
            << t.position.y << "+" << t.deltaPosition.x << "," << t.deltaPosition.y;
    }
    return out.str();
}

struct TouchWorld {
    // The order of these members matters: the service comes from the world, and both feeds are
    // built on the service.
    World world;
    InputSystem& input = world.GetService<InputSystem>();
    ScriptedInputFeed feed{input};
    SdlInputFeed sdl{input};
    // The screen size is shared state outside the world. The SDL tests derive their positions from
    // 800 by 600, and the destructor resets it so the size does not carry over into later tests.
    TouchWorld() { Screen::Set({800, 600, 96}); }
    ~TouchWorld() { Screen::Set({}); }
    std::string Frame() {
        world.Step(kFrame);
        return Touches();
    }
};

// Takes SDL's window coordinates, with y counted down from the top; the zeroed event leaves the
// other fields at 0.
SDL_Event MouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

} // namespace

TEST(Touch, PhasesAndPerFrameMovement) {
    TouchWorld w;
    EXPECT_EQ(w.Frame(), "");
    w.feed.Touch(3, TouchPhase::Began, 100, 50);
    EXPECT_EQ(w.Frame(), "3:Began@100,50+0,0");
    w.feed.Touch(3, TouchPhase::Moved, 110, 40);
    w.feed.Touch(3, TouchPhase::Moved, 130, 60); // two moves in a frame add up
    w.feed.Touch(5, TouchPhase::Began, 10, 10);
    // The delta spans the whole frame: from 100,50 to 130,60 is 30,10, although the last move
    // alone was 20,20.
    EXPECT_EQ(w.Frame(), "3:Moved@130,60+30,10 5:Began@10,10+0,0");
    w.feed.Touch(5, TouchPhase::Stationary, 10, 10);
    // Finger 3 got no event in this frame and still turns Stationary with a zero delta.
    EXPECT_EQ(w.Frame(), "3:Stationary@130,60+0,0 5:Stationary@10,10+0,0");
    w.feed.Touch(3, TouchPhase::Ended, 135, 60);
    // Ended takes its new position, giving a delta of 5, while the 0,0 sent with Canceled is
    // ignored and finger 5 stays at 10,10.
    w.feed.Touch(5, TouchPhase::Canceled, 0, 0);
    EXPECT_EQ(w.Frame(), "3:Ended@135,60+5,0 5:Canceled@10,10+0,0");
    // A finished touch is reported for one frame and then dropped.
    EXPECT_EQ(w.Frame(), "");
}

TEST(Touch, ATapWithinOneFrameBeginsThenEnds) {
    TouchWorld w;
    w.feed.Touch(1, TouchPhase::Began, 5, 5);
    w.feed.Touch(1, TouchPhase::Ended, 7, 5);
    // Both events arrive before the step, yet the frame shows Began, already at the final
    // position, and Ended waits for the next frame. Without that delay a reader polling once per
    // frame would miss one of the two phases.
    EXPECT_EQ(w.Frame(), "1:Began@7,5+0,0");
    EXPECT_EQ(w.Frame(), "1:Ended@7,5+0,0");
    // the same finger id can land again at once
    w.feed.Touch(1, TouchPhase::Began, 1, 1);
    EXPECT_EQ(w.Frame(), "1:Began@1,1+0,0");
}

TEST(Touch, MouseIsFingerZeroWithABottomLeftOrigin) {
    TouchWorld w;
    w.sdl.HandleEvent(MouseMotion(10, 100)); // hovering is no touch, but moves the pointer
    EXPECT_EQ(w.Frame(), "");
    // The y axis is flipped against the screen height: 600 - 100 = 500.
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 500}));
    w.sdl.HandleEvent(MouseButton(true, 20, 100));
    EXPECT_EQ(w.Frame(), "0:Began@20,500+0,0");
    w.sdl.HandleEvent(MouseMotion(30, 90));
    // SDL's y fell from 100 to 90, which is upwards, so the flipped delta is +10.
    EXPECT_EQ(w.Frame(), "0:Moved@30,510+10,10");
    EXPECT_EQ(w.Frame(), "0:Stationary@30,510+0,0");
    w.sdl.HandleEvent(MouseButton(false, 30, 90));
    EXPECT_EQ(w.Frame(), "0:Ended@30,510+0,0");
    w.sdl.HandleEvent(MouseMotion(40, 0));
    EXPECT_EQ(w.Frame(), "");
    // The top row, SDL y 0, maps to the full height of 600, not 599.
    EXPECT_EQ(Input::mousePosition(), (Vec2{40, 600}));
}

TEST(Touch, SdlFingersGetSmallIdsAndScreenPixels) {
    TouchWorld w;
    w.sdl.HandleEvent(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.25f));
    // 0.25 * 800 = 200 and (1 - 0.25) * 600 = 450. The long SDL id becomes 1, as 0 belongs to the
    // mouse.
    EXPECT_EQ(w.Frame(), "1:Began@200,450+0,0");
    w.sdl.HandleEvent(Finger(SDL_FINGERMOTION, 987654321, 0.5f, 0.5f));
    w.sdl.HandleEvent(Finger(SDL_FINGERDOWN, 42, 0, 1));
    // The second finger takes the next small id, and its y of 1, the bottom edge, becomes 0.
    EXPECT_EQ(w.Frame(), "1:Moved@400,300+200,-150 2:Began@0,0+0,0");
    w.sdl.HandleEvent(Finger(SDL_FINGERUP, 987654321, 0.5f, 0.5f));
    w.sdl.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)); // never went down: ignored
    EXPECT_EQ(w.Frame(), "1:Ended@400,300+0,0 2:Stationary@0,0+0,0");
}

TEST(SdlInputFeed, KeysAndControllersReachTheBindings) {
    World world;
    InputSystem& input = world.GetService<InputSystem>();
    SdlInputFeed sdl(input);
    // HandleEvent returns true for all events sent through here; the quit event at the end is the
    // one expected to return false.
    auto send = [&](SDL_Event e) { EXPECT_TRUE(sdl.HandleEvent(e)); };

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    send(key);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 17; // a controller seen first through its events
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    send(button);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 17;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
    // The largest value of SDL's signed 16-bit axis range, expected to read as 1 after a single
    // step.
    axis.caxis.value = 32767;
    send(axis);
    world.Step(kFrame);
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    // One Escape press shows up both as the key and as the Cancel button bound to it.
    EXPECT_TRUE(input.GetButtonDown("Cancel"));
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    EXPECT_FLOAT_EQ(input.GetAxis("Xbox360ControllerRightY"), 1);

    // auto-repeat is not a new press
    key.key.repeat = 1;
    send(key);
    world.Step(kFrame);
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));

    // unplugging releases everything the controller held
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal, SDL puts the controller's instance id here, the same id its button and axis
    // events carry.
    removed.cdevice.which = 17;
    send(removed);
    world.Step(kFrame);
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    EXPECT_EQ(input.GetAxis("Xbox360ControllerRightY"), 0);
    // The keyboard is untouched by the unplugging, and the repeat event above did not release the
    // key either.
    EXPECT_TRUE(input.GetKey(Key::Escape));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(sdl.HandleEvent(quit));
}

TEST(SdlInputFeed, MapsTheKeysTheGameReads) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    const Case cases[] = {{SDLK_LEFT, Key::Left},
                          {SDLK_SPACE, Key::Space},
                          {SDLK_RETURN, Key::Return},
                          {SDLK_LSHIFT, Key::LeftShift},
                          {SDLK_RSHIFT, Key::RightShift},
                          {SDLK_LCTRL, Key::LeftControl},
                          {SDLK_a, Key::A},
                          {SDLK_z, Key::Z},
                          {SDLK_0, Key::Digit0},
                          {SDLK_9, Key::Digit9},
                          {SDLK_F1, Key::F1},
                          {SDLK_F12, Key::F12},
                          {SDLK_TAB, Key::None},
                          {SDLK_F13, Key::None}};
    // Tab and F13 are in the table to show that keys without a mapping give Key::None. The SDL
    // name is printed on failure, since the codes alone say little.
    for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}
