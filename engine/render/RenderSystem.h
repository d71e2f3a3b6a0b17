#pragma once
// RenderSystem: draws the world once a frame (Phase::Render). It gathers the enabled SpriteRenderers
// and TextMeshes of active objects, sorts them (sorting layer, order in layer, creation order), and
// draws them for every enabled camera from low depth to high, each into its viewport cleared with its
// background colour, then applies the camera's image effects and presents the frame. Sprites come
// from the sprite atlas, and a run of them in draw order on one atlas page is one draw call.
//
// Without a window (headless runs and tests) it draws nothing, but cameras, their conversions and
// sprite sizes still work. A steady frame allocates nothing: the draw list is reused and sorted in
// place, and textures are made only when a sprite or text first needs a new pixel size.
#include "engine/core/World.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"

#include <functional>
#include <memory>
#include <vector>

struct SDL_Rect;
struct SDL_Texture;

namespace engine {

class Camera;
class Component;
class SpriteRenderer;
class TextMesh;
class Window;
class ImageEffects;
class SpriteBatch;
struct SpriteQuad;
class TextCache;

class RenderSystem : public Service {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Draws into the window from the next frame on; the window must outlive the attachment (its
    // textures are released when either goes away). Detach returns to drawing nothing.
    void Attach(Window& window);
    void Detach();
    bool headless() const { return window_ == nullptr; }

    SpriteLibrary& sprites() { return sprites_; }
    const SortingLayers& sortingLayers() const { return layers_; }
    // Replaces the sorting layers (the system reads assets/layers.json when it is made).
    void SetSortingLayers(SortingLayers layers) { layers_ = std::move(layers); }

    // The enabled camera tagged "MainCamera" (the lowest depth if several), or null.
    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }

    // Everything that would be drawn this frame, back to front (sprites and texts together).
    void DrawOrder(std::vector<const Component*>& out);

    // Draws and presents one frame now (the Render hook calls it).
    void Render();

    struct FrameStats {
        int drawn = 0;             // sprites and texts drawn
        int drawCalls = 0;         // SDL calls that drew them
        int textureBinds = 0;      // draw calls whose texture differs from the one before
        double frameSeconds = 0;   // all of Render
        double sortSeconds = 0;    // gathering and sorting the draw list
        double copySeconds = 0;    // inside SDL draw calls (measured when profiling)
        double overlaySeconds = 0; // drawing the overlays (the UI)
    };
    const FrameStats& stats() const { return stats_; }
    // Text pictures made since the window was attached (texts are remade only when they change).
    int textPictures() const;
    void SetProfiling(bool on) { profiling_ = on; }
    // Off: every sprite is drawn by a call of its own from a texture of its own, the plain way the
    // batched drawing must look the same as (tests compare the two). On by default.
    void SetBatching(bool on) { batching_ = on; }

    // Components join and leave as they are enabled and disabled.
    void Register(SpriteRenderer& r);
    void Unregister(SpriteRenderer& r);
    void Register(TextMesh& t);
    void Unregister(TextMesh& t);
    void Register(Camera& c);
    void Unregister(Camera& c);

    // Drawn over every camera and its effects, before the frame is presented (the UI draws so),
    // with the renderer's target at the logical screen size (width × height pixels).
    using Overlay = std::function<void(SDL_Renderer* renderer, int width, int height)>;
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

private:
    struct OverlayEntry {
        int id;
        Overlay draw;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;

    struct DrawItem {
        int layer;
        int order;
        int id; // creation order: keeps equal keys in a stable order
        const Component* component;
        bool text;
    };
    template <class T> static void Join(std::vector<T*>& list, T& c);
    template <class T> static void Leave(std::vector<T*>& list, T& c);
    void Gather();
    int LayerOf(const std::string& name, const Component& c);
    void DrawCamera(const Camera& camera, const SDL_Rect& viewport);
    void DrawSprite(const SpriteRenderer& r, const Camera& camera, const SDL_Rect& viewport);
    void DrawText(const TextMesh& t, const Camera& camera, const SDL_Rect& viewport);
    void ReleaseTextures();
    void Batch(const SpriteInfo& info, float pixelHeight, const SpriteQuad& quad);
    void DrawAlone(const SpriteInfo& info, float pixelHeight, const SpriteQuad& quad);
    void FlushSprites();
    void CountDraw(SDL_Texture* texture);
    bool EnsureSceneTarget(int width, int height);

    World& world_;
    int hook_ = 0;
    Window* window_ = nullptr;
    int releaseHook_ = 0;
    SpriteLibrary sprites_;
    SortingLayers layers_;
    std::vector<SpriteRenderer*> spriteRenderers_;
    std::vector<TextMesh*> texts_;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> cameraOrder_;
    std::vector<DrawItem> drawList_;
    std::vector<std::string> reportedLayers_;
    std::unique_ptr<TextCache> textCache_;
    std::unique_ptr<ImageEffects> effects_;
    std::unique_ptr<SpriteBatch> batch_;
    SDL_Texture* scene_ = nullptr;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    FrameStats stats_;
    SDL_Texture* lastTexture_ = nullptr; // of the last draw call, for counting binds
    bool profiling_ = false;
    bool batching_ = true;
    bool reportedNoTargets_ = false;
};

} // namespace engine
