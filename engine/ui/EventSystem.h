#pragma once
// The UI's pointer handling: presses, drags, releases and clicks from the mouse, touches and the
// headless runner go to the topmost graphic that takes raycasts; a full-screen panel that blocks
// raycasts stops everything below it. Layout groups are applied before pointers are handled.
// Each frame it reads the input module's touches (the mouse is finger 0) and mouse wheel.
#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

class Graphic;
class Selectable;
class ScrollRect;
class UiRegistry;

class EventSystem : public Service {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    static EventSystem& Get(); // of the current world

    // Graphics under a screen point (pixels, origin bottom-left), topmost first.
    void Raycast(Vec2 screen, std::vector<Graphic*>& out);
    // True when the topmost graphic under the point blocks it (the game's touch buttons ask).
    bool IsPointerOverUI(Vec2 screen);

    // Pointer events in screen pixels; pointer 0 is the mouse.
    void PointerDown(int pointer, Vec2 screen);
    void PointerMove(int pointer, Vec2 screen);
    void PointerUp(int pointer, Vec2 screen);
    void Click(Vec2 screen) {
        PointerDown(0, screen);
        PointerUp(0, screen);
    }
    void Wheel(Vec2 screen, float steps);
    // A touch the system took away: the widget is released without a click.
    void PointerCancel(int pointer);

    // Applies every active layout group (deepest first).
    void ApplyLayout();

private:
    struct Pointer {
        int id = -1;
        Ref<Selectable> pressed;
        Ref<ScrollRect> dragging;
    };
    Pointer& PointerFor(int id);
    void ReadDevices();

    World& world_;
    UiRegistry& registry_;
    std::vector<Pointer> pointers_;
    std::vector<Graphic*> hits_;
    std::vector<Graphic*> drawn_; // reused by Raycast
    int hook_ = 0;
};

} // namespace engine
