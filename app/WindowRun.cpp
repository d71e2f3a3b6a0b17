/*
 * Opens the window, feeds its SDL events to the input system, attaches the renderer and loads the
 * first scene. The loop then steps the world at a pace of 60 frames a second until the window is
 * closed, the game quits or the frame limit is reached.
 */
#include "Runs.h"

#include "Device.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputFeed.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/ShareService.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdio>

namespace app {

int RunWindow(engine::World& world, const Options& o) {
    engine::WindowDef def;
    def.fullscreen = o.fullscreen;
    // An empty name matches no device, and the default window size stays.
    if (Device device; FindDevice(o.device, device)) {
        def.width = device.windowWidth;
        def.height = device.windowHeight;
    }
    std::string error;
    auto window = engine::Window::Open(def, error);
    if (!window) {
        std::fprintf(stderr, "brimble: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Device);
    world.GetService<engine::AudioSystem>();
    auto& input = world.GetService<engine::InputSystem>();
    engine::SdlInputFeed feed(input);
    feed.OpenControllers();
    window->SetEventCallback([&](const SDL_Event& e) { feed.HandleEvent(e); });
    auto& render = world.GetService<engine::RenderSystem>();
    render.Attach(*window);

    if (!LoadFirstScene(world, o)) return 1;

    engine::FramePacer pacer(60);
    float frameLength = 1.0f / 60.0f;
    int frame = 0;
    while (!window->closeRequested() && !engine::Application::quitRequested()) {
        window->PollEvents();
        // Polled outside the focus test, so a share can be answered while the game is paused.
        engine::ShareService::Current().Poll(frameLength);
        // the game pauses while the window is in the background
        if (window->hasFocus() || !o.screenshot.empty()) {
            world.Step(frameLength);
            ++frame;
        }
        // Counts steps and not passes of the loop, so time spent paused does not use up --frames.
        // The default of -1 means no limit.
        if (o.frames >= 0 && frame >= o.frames) break;
        // After a stall of 2 seconds the world advances by 0.1 and not by one huge step.
        frameLength = float(std::min(pacer.EndFrame(), 0.1));
    }
    int status = 0;
    // Saved while the renderer is still attached to the window.
    if (!o.screenshot.empty() && !window->SaveScreenshot(o.screenshot)) status = 1;
    world.BroadcastApplicationQuit();
    render.Detach();
    return status;
}

} // namespace app
