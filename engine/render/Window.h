#pragma once
// The game window: a resizable desktop window whose picture keeps the logical screen's aspect
// (letter-boxed), with its renderer. F11 toggles full screen; focus changes and close requests are
// reported; every other event goes to the event callback (the input module consumes them).
//
// The logical screen is engine/platform's Screen (width × height) unless the definition gives a size.
// Open it from the main thread after nothing else has initialised SDL video, or before.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

struct WindowDef {
    std::string title = "Brimble";
    int width = 1280; // the window's size in desktop pixels
    int height = 720;
    int logicalWidth = 0;  // 0: Screen::width()
    int logicalHeight = 0; // 0: Screen::height()
    bool fullscreen = false;
    bool vsync = false; // the frame pacer sets the rate
};

class Window {
public:
    // Null (and the reason in error) when SDL cannot open a window or a renderer, e.g. with no display.
    static std::unique_ptr<Window> Open(const WindowDef& def, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event; unhandled ones go to the event callback, in order.
    void PollEvents();
    void SetEventCallback(std::function<void(const SDL_Event&)> callback) { onEvent_ = std::move(callback); }
    // Called with false when the window loses the keyboard focus and true when it gets it back.
    void SetFocusCallback(std::function<void(bool)> callback) { onFocus_ = std::move(callback); }
    // Called when the user asks to close the window (or the system asks the program to quit).
    void SetCloseCallback(std::function<void()> callback) { onClose_ = std::move(callback); }

    bool hasFocus() const { return focused_; }
    bool closeRequested() const { return closeRequested_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);

    // SDL's id of the window, as its window events carry it.
    uint32_t id() const;
    int logicalWidth() const { return logicalWidth_; }
    int logicalHeight() const { return logicalHeight_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Whether the renderer can draw into textures (needed for image effects).
    bool supportsTargets() const { return supportsTargets_; }
    const std::string& rendererName() const { return rendererName_; }

    // Shows a finished frame: `frame` (logical size) letter-boxed into the window, or, when null,
    // whatever was drawn straight into the window.
    void Present(SDL_Texture* frame);
    // Writes the last presented frame as a PNG at the logical size; false with a log line on failure.
    bool SaveScreenshot(const std::string& path);

    // Called before the renderer goes away, so that owners of textures can release them.
    int AddReleaseHook(std::function<void()> hook);
    void RemoveReleaseHook(int id);

private:
    Window() = default;
    void HandleWindowEvent(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* lastFrame_ = nullptr;
    std::string rendererName_;
    int logicalWidth_ = 0, logicalHeight_ = 0;
    bool supportsTargets_ = false;
    bool focused_ = true;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    std::function<void(const SDL_Event&)> onEvent_;
    std::function<void(bool)> onFocus_;
    std::function<void()> onClose_;
    struct ReleaseHook {
        int id;
        std::function<void()> fn;
    };
    std::vector<ReleaseHook> releaseHooks_;
    int nextHookId_ = 1;
};

} // namespace engine
