/*
 * Owns the SDL window and its renderer from opening to shutdown. Open builds both and undoes its
 * own steps on failure; afterwards PollEvents sorts the event queue into close, focus, full-screen
 * and other events, and Present puts a finished frame on screen. The last presented frame is
 * remembered by pointer so that SaveScreenshot can read it back. Release hooks run first in the
 * destructor, while textures can still be freed properly.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowDef& def, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // With no X11 or Wayland display SDL falls back to a driver that draws nowhere: the game would
    // run on in a window nobody sees. Only SDL_VIDEODRIVER set by hand may ask for one.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver hint that is set lets these two drivers through, which allows a deliberate run
    // without a display.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY names one that opens); "
                "--headless runs the game without a window (docs/headless.md)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->logicalWidth_ = def.logicalWidth > 0 ? def.logicalWidth : Screen::width();
    w->logicalHeight_ = def.logicalHeight > 0 ? def.logicalHeight : Screen::height();
    // smooth scaling for sprites, the letter-box and the image effects' down/up-scaling
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  def.width, def.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        // The destructor quits the video subsystem only when window_ is set, so this path must do
        // it itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 rflags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
    // The fallback drops the acceleration, target and vsync requests, so a machine without a
    // suitable driver can still get a picture.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        // Cleared so that the destructor of w neither destroys the window again nor quits video a
        // second time.
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(w->renderer_, &info);
    w->rendererName_ = info.name;
    w->supportsTargets_ = SDL_RenderTargetSupported(w->renderer_);
    // Drawing uses logical coordinates from here on. A 1280x720 picture in a 1280x800 window is
    // centred with bars of 40 pixels above and below.
    SDL_RenderSetLogicalSize(w->renderer_, w->logicalWidth_, w->logicalHeight_);
    if (def.fullscreen) w->SetFullscreen(true);
    Log::Info("window: " + std::to_string(w->logicalWidth_) + "x" + std::to_string(w->logicalHeight_) +
              " logical pixels on the " + w->rendererName_ + " renderer");
    return w;
}

// The order matters: hooks need a live renderer, and the renderer goes before its window. A hook
// must not add or remove hooks, because the list is being walked.
Window::~Window() {
    for (auto& h : releaseHooks_) h.fn();
    releaseHooks_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

// The first matching branch takes the event. Events of other windows, repeats of a held F11 and
// its release therefore reach the event callback.
void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            closeRequested_ = true;
            if (onClose_) onClose_();
        } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == id()) {
            HandleWindowEvent(e);
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            SetFullscreen(!fullscreen_);
        } else if (onEvent_) {
            onEvent_(e);
        }
    }
}

void Window::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
        bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Reports changes only. focused_ starts as true, so a first focus gain is not passed on.
        if (gained == focused_) return;
        focused_ = gained;
        if (onFocus_) onFocus_(gained);
        return;
    }
    case SDL_WINDOWEVENT_CLOSE:
        closeRequested_ = true;
        if (onClose_) onClose_();
        return;
    default:
        // resizes need nothing: the logical size keeps the picture letter-boxed
        if (onEvent_) onEvent_(e);
    }
}

void Window::SetFullscreen(bool on) {
    // desktop full screen keeps the desktop's mode: no mode switch, quick to toggle
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("window: cannot switch full screen: ") + SDL_GetError());
        return;
    }
    // Reached only after SDL accepted the switch, so the flag keeps the real state when a switch
    // fails.
    fullscreen_ = on;
}

void Window::Present(SDL_Texture* frame) {
    if (frame) {
        // Frames are usually drawn into a texture, so the target is set back to the window before
        // the copy.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Without blending the frame's pixels replace the black, and leftover alpha in the frame
        // cannot darken the picture.
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, frame, nullptr, nullptr);
    }
    // Not owned: the texture must stay alive until another Present replaces it or no more
    // screenshots are taken.
    lastFrame_ = frame;
    SDL_RenderPresent(renderer_);
}

bool Window::SaveScreenshot(const std::string& path) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, logicalWidth_, logicalHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error("screenshot \"" + path + "\": " + SDL_GetError());
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // the last frame texture still holds the picture; the window's buffer is undefined after presenting
    if (lastFrame_) SDL_SetRenderTarget(renderer_, lastFrame_);
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    // Restored before the result is checked, so a failed read also leaves the caller's render
    // target as it was.
    SDL_SetRenderTarget(renderer_, previous);
    bool ok = read == 0 && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot \"" + path + "\": " + (read == 0 ? IMG_GetError() : SDL_GetError()));
    SDL_FreeSurface(s);
    return ok;
}

// Ids count up from 1 and are not reused, so removing an old id cannot hit a newer hook.
int Window::AddReleaseHook(std::function<void()> hook) {
    releaseHooks_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void Window::RemoveReleaseHook(int id) {
    std::erase_if(releaseHooks_, [id](const ReleaseHook& h) { return h.id == id; });
}

} // namespace engine
