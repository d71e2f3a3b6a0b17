/*
 * Turns the registered sprites, texts and cameras into one presented frame. Components join and
 * leave lists through Register and Unregister; Render gathers the first two into one sorted draw
 * list, then replays it for each camera with a non-empty viewport. Sprites collect in a batch,
 * which must be flushed before a text is drawn, before the atlas page changes and before the
 * camera's viewport is reset, or the drawing order breaks. Attach and Detach tie the
 * texture-owning parts to a window's renderer; without a window Render returns at once.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Components keep their index in the list, so leaving is a swap with the last one.
template <class T> void RenderSystem::Join(std::vector<T*>& list, T& c) {
    // An index of 0 or more means already listed, so enabling twice cannot add a component twice.
    if (c.registryIndex_ >= 0) return;
    c.registryIndex_ = int(list.size());
    list.push_back(&c);
}

// The last entry fills the gap, so list order is not creation order and nothing may rely on it. A
// component that isn't listed is ignored.
template <class T> void RenderSystem::Leave(std::vector<T*>& list, T& c) {
    int i = c.registryIndex_;
    if (i < 0 || i >= int(list.size()) || list[i] != &c) return;
    list[i] = list.back();
    list[i]->registryIndex_ = i;
    list.pop_back();
    // This comes last: when c is itself the last entry, the line that renumbers the moved entry
    // has just written i into it.
    c.registryIndex_ = -1;
}

namespace {

// Clamps first, since a value outside 0–1 would wrap in the cast; 0.5 gives 127.5, rounded to 128.
Uint8 ToByte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The counters are unsigned, so from must not be later than to.
double Seconds(Uint64 from, Uint64 to) {
    return double(to - from) / double(SDL_GetPerformanceFrequency());
}

// A camera's rectangle in frame pixels (top-left origin), clipped to the frame.
SDL_Rect ViewportPixels(const Camera& camera, int frameHeight) {
    Rect r = camera.pixelRect();
    // Both edges are rounded rather than the width, so viewports that share an edge neither gap
    // nor overlap: with an edge at 50.5, one ends at pixel 51 and the next starts there.
    int x0 = int(std::lround(r.x)), x1 = int(std::lround(r.x + r.width));
    int y0 = int(std::lround(r.y)), y1 = int(std::lround(r.y + r.height));
    // The rectangle's upper edge y1 becomes the top row: in a 600-pixel frame, y from 0 to 150
    // gives a top of 450.
    return {x0, frameHeight - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Maps world positions to pixels inside one camera's viewport, with the camera at its centre and y
// turned to point down.
struct Projection {
    float k;      // pixels per unit
    float cx, cy; // camera position
    float halfW, halfH;
    SDL_FPoint ToPixels(Vec3 p) const { return {(p.x - cx) * k + halfW, halfH - (p.y - cy) * k}; }
};

Projection ProjectionOf(const Camera& camera, const SDL_Rect& vp) {
    Vec3 c = camera.transform().position();
    // A size of 5 in a 600-pixel viewport gives 60 pixels per unit, so a point one unit above the
    // camera lands at y = 300 − 60 = 240. A size of 0 or less gives k = 0, and the size checks in
    // DrawSprite and DrawText then drop everything.
    float k = camera.orthographicSize > 0 ? vp.h / (2 * camera.orthographicSize) : 0;
    return {k, c.x, c.y, vp.w * 0.5f, vp.h * 0.5f};
}

// Entirely outside the viewport, with a generous margin for rotation.
bool OffView(SDL_FPoint at, float reach, const SDL_Rect& vp) {
    return at.x + reach < 0 || at.x - reach > vp.w || at.y + reach < 0 || at.y - reach > vp.h;
}

} // namespace

RenderSystem::RenderSystem(World& world) : world_(world), batch_(std::make_unique<SpriteBatch>()) {
    layers_.LoadFromAssets();
    hook_ = world_.AddHook(Phase::Render, [this] { Render(); });
}

// The hook captures this, so it has to go before the object does.
RenderSystem::~RenderSystem() {
    world_.RemoveHook(hook_);
    Detach();
}

void RenderSystem::Attach(Window& window) {
    // Attaching the same window again keeps the textures already made.
    if (window_ == &window) return;
    Detach();
    window_ = &window;
    // If the window goes first, this drops the textures while its renderer can still be used and
    // leaves the system headless. Detach takes the hook out again, so a window that outlives the
    // system never calls into it.
    releaseHook_ = window.AddReleaseHook([this] {
        ReleaseTextures();
        window_ = nullptr;
    });
    sprites_.SetRenderer(window.renderer());
    textCache_ = std::make_unique<TextCache>(window.renderer(), sprites_);
    // Without render targets effects_ stays null, which Render checks before it applies an effect.
    if (window.supportsTargets()) effects_ = std::make_unique<ImageEffects>(window.renderer());
}

void RenderSystem::Detach() {
    if (!window_) return;
    window_->RemoveReleaseHook(releaseHook_);
    ReleaseTextures();
    window_ = nullptr;
}

// Touches no component: when the world goes away its objects are deleted (without hooks) before its
// services. Texts find out their picture is gone from the new cache's owner check.
void RenderSystem::ReleaseTextures() {
    textCache_.reset();
    effects_.reset();
    sprites_.SetRenderer(nullptr);
    if (scene_) SDL_DestroyTexture(scene_);
    scene_ = nullptr;
    sceneWidth_ = sceneHeight_ = 0;
}

void RenderSystem::Register(SpriteRenderer& r) {
    Join(spriteRenderers_, r);
    // Room for all sprites and texts is made here, so Gather's push_back never has to allocate
    // during a frame.
    drawList_.reserve(spriteRenderers_.size() + texts_.size());
}
void RenderSystem::Unregister(SpriteRenderer& r) {
    Leave(spriteRenderers_, r);
}
void RenderSystem::Register(TextMesh& t) {
    Join(texts_, t);
    drawList_.reserve(spriteRenderers_.size() + texts_.size());
}
void RenderSystem::Unregister(TextMesh& t) {
    // The cache exists only while a window is attached.
    if (textCache_) textCache_->Forget(t);
    Leave(texts_, t);
}
void RenderSystem::Register(Camera& c) {
    Join(cameras_, c);
    cameraOrder_.reserve(cameras_.size());
}
void RenderSystem::Unregister(Camera& c) {
    Leave(cameras_, c);
}

int RenderSystem::textPictures() const {
    return textCache_ ? textCache_->renderCount() : 0;
}

Camera* RenderSystem::mainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        if (!c->gameObject().CompareTag("MainCamera")) continue;
        // Equal depths fall back to the lower instance id, because the list's own order changes
        // whenever a camera leaves.
        if (!best || c->depth < best->depth ||
            (c->depth == best->depth && c->instanceId() < best->instanceId()))
            best = c;
    }
    return best;
}

int RenderSystem::LayerOf(const std::string& name, const Component& c) {
    int i = layers_.IndexOf(name);
    if (i >= 0) return i;
    // Each unknown name is reported once, for the first object found using it; otherwise the error
    // would repeat every frame.
    if (std::find(reportedLayers_.begin(), reportedLayers_.end(), name) == reportedLayers_.end()) {
        reportedLayers_.push_back(name);
        Log::Error("object \"" + c.gameObject().path() + "\": unknown sorting layer \"" + name +
                       "\"; drawn in the default layer",
                   &c.gameObject());
    }
    return layers_.defaultIndex();
}

void RenderSystem::Gather() {
    drawList_.clear();
    // Components with an empty sprite name or text are left out here. The last field of an item
    // records which type the pointer has, and DrawCamera relies on it for its cast.
    for (SpriteRenderer* r : spriteRenderers_)
        if (!r->sprite.empty())
            drawList_.push_back(
                {LayerOf(r->sortingLayerName, *r), r->sortingOrder, r->instanceId(), r, false});
    for (TextMesh* t : texts_)
        if (!t->text.empty())
            drawList_.push_back(
                {LayerOf(t->sortingLayerName, *t), t->sortingOrder, t->instanceId(), t, true});
    // std::sort works in place; the id makes every key distinct, so the order is stable and repeatable
    std::sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
        // The layer outranks the order within it: layer 0 with order 100 is still drawn behind
        // layer 1 with order −5.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.id < b.id;
    });
}

// Appends to out without clearing it, and rebuilds the same draw list that Render uses.
void RenderSystem::DrawOrder(std::vector<const Component*>& out) {
    Gather();
    for (auto& item : drawList_) out.push_back(item.component);
}

bool RenderSystem::EnsureSceneTarget(int width, int height) {
    if (scene_ && width == sceneWidth_ && height == sceneHeight_) return true;
    if (scene_) SDL_DestroyTexture(scene_);
    SDL_Renderer* r = window_->renderer();
    scene_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    // scene_ is null after a failure, so the next frame tries again and this one goes straight to
    // the window.
    if (!scene_) {
        Log::Error(std::string("render: cannot make the frame texture: ") + SDL_GetError() +
                   "; drawing straight into the window, without image effects");
        return false;
    }
    SDL_SetTextureScaleMode(scene_, SDL_ScaleModeLinear);
    sceneWidth_ = width;
    sceneHeight_ = height;
    return true;
}

void RenderSystem::Render() {
    if (!window_) return;
    Uint64 start = SDL_GetPerformanceCounter();
    stats_ = {};
    // Starting from null makes the frame's first draw count as a bind.
    lastTexture_ = nullptr;
    SDL_Renderer* r = window_->renderer();
    int width = Screen::width(), height = Screen::height();
    bool toTexture = window_->supportsTargets() && EnsureSceneTarget(width, height);
    if (!toTexture) height = window_->logicalHeight();
    SDL_SetRenderTarget(r, toTexture ? scene_ : nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);

    Gather();
    // Sorts a copy: reordering cameras_ itself would break the indices that Leave depends on.
    cameraOrder_.assign(cameras_.begin(), cameras_.end());
    std::sort(cameraOrder_.begin(), cameraOrder_.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->instanceId() < b->instanceId();
    });
    stats_.sortSeconds = Seconds(start, SDL_GetPerformanceCounter());

    for (const Camera* camera : cameraOrder_) {
        SDL_Rect vp = ViewportPixels(*camera, height);
        if (vp.w <= 0 || vp.h <= 0) continue;
        DrawCamera(*camera, vp);
        auto* bloom = camera->GetComponent<BloomEffect>();
        auto* blur = camera->GetComponent<BlurEffect>();
        bool wanted = (bloom && bloom->enabled()) || (blur && blur->enabled());
        // The camera's picture is already drawn at this point; only its effects are skipped, and
        // the error is logged once.
        if (wanted && (!toTexture || !effects_)) {
            if (!reportedNoTargets_)
                Log::Error("render: the " + window_->rendererName() +
                           " renderer cannot draw into textures; image effects are off");
            reportedNoTargets_ = true;
            continue;
        }
        // Bloom runs before blur, so the blur softens the glow as well. Both work on the frame as
        // drawn so far, including what earlier cameras left within this viewport.
        if (bloom && bloom->enabled()) effects_->Bloom(scene_, vp, bloom->threshold, bloom->intensity);
        if (blur && blur->enabled()) effects_->Blur(scene_, vp, blur->strength);
        // The effects switch the target among their own textures, and the next camera and the
        // overlays must draw into the frame. When drawing straight into the window scene_ is null,
        // which selects the window.
        SDL_SetRenderTarget(r, scene_);
    }
    SDL_RenderSetViewport(r, nullptr);
    Uint64 overlayStart = SDL_GetPerformanceCounter();
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(r, width, height);
    stats_.overlaySeconds = Seconds(overlayStart, SDL_GetPerformanceCounter());
    window_->Present(toTexture ? scene_ : nullptr);
    stats_.frameSeconds = Seconds(start, SDL_GetPerformanceCounter());
}

void RenderSystem::CountDraw(SDL_Texture* texture) {
    ++stats_.drawCalls;
    // Draws with textures A, A, B, A count as four calls and three binds.
    if (texture != lastTexture_) ++stats_.textureBinds;
    lastTexture_ = texture;
}

// Overlays are drawn in the order they were added. Ids start at 1 and are not reused after
// removal.
int RenderSystem::AddOverlay(Overlay overlay) {
    overlays_.push_back({nextOverlayId_, std::move(overlay)});
    return nextOverlayId_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::DrawCamera(const Camera& camera, const SDL_Rect& viewport) {
    SDL_Renderer* r = window_->renderer();
    SDL_RenderSetViewport(r, &viewport);
    const Color& bg = camera.backgroundColor;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), ToByte(bg.a));
    // Coordinates are relative to the viewport once it is set, hence the origin at 0, 0. A filled
    // rectangle is used because SDL_RenderClear ignores the viewport and would wipe the other
    // cameras' pictures.
    SDL_Rect all{0, 0, viewport.w, viewport.h};
    SDL_RenderFillRect(r, &all);
    for (const DrawItem& item : drawList_) {
        if (item.text)
            DrawText(*static_cast<const TextMesh*>(item.component), camera, viewport);
        else
            DrawSprite(*static_cast<const SpriteRenderer*>(item.component), camera, viewport);
    }
    // The last run of sprites is still waiting in the batch, and its positions are relative to
    // this viewport, so it must be drawn before the reset.
    FlushSprites();
    SDL_RenderSetViewport(r, nullptr);
}

void RenderSystem::DrawSprite(const SpriteRenderer& sr, const Camera& camera, const SDL_Rect& viewport) {
    const SpriteInfo& info = sprites_.Get(sr.sprite);
    Vec2 size = info.size();
    const Transform& t = sr.transform();
    Vec3 scale = t.lossyScale();
    Projection proj = ProjectionOf(camera, viewport);
    // Sizes use the absolute scale; the sign is handled below as a flip.
    float w = std::fabs(scale.x) * size.x * proj.k, h = std::fabs(scale.y) * size.y * proj.k;
    if (w < 0.01f || h < 0.01f) return;
    SDL_FPoint at = proj.ToPixels(t.position());
    // With the pivot inside the sprite, no corner is farther from it than the diagonal, which is
    // shorter than w + h at any rotation.
    if (OffView(at, w + h, viewport)) return;

    // a flip, by the flags or a negative scale, mirrors the sprite about its pivot
    bool flipH = sr.flipX != (scale.x < 0), flipV = sr.flipY != (scale.y < 0);
    Vec2 pivot = {flipH ? 1 - info.pivot.x : info.pivot.x, flipV ? 1 - info.pivot.y : info.pivot.y};
    // The pivot's y counts from the bottom and SDL's from the top. For a 100-pixel-wide sprite
    // with pivot x 0.25, a horizontal flip makes it 0.75, so the rectangle starts 75 pixels left
    // of the object's position.
    SDL_FPoint center{pivot.x * w, (1 - pivot.y) * h};
    SDL_FRect dst{at.x - center.x, at.y - center.y, w, h};
    // the placeholder keeps its magenta whatever the tint, so it stays noticeable
    Color c = info.missing ? Color{1, 1, 1, sr.color.a} : sr.color;
    // world rotation is counter-clockwise, SDL's is clockwise on a y-down screen
    SpriteQuad quad{dst,   center, -t.rotation(),
                    flipH, flipV,  {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
    if (batching_)
        Batch(info, h, quad);
    else
        DrawAlone(info, h, quad);
}

void RenderSystem::Batch(const SpriteInfo& info, float pixelHeight, const SpriteQuad& quad) {
    AtlasRegion region = sprites_.Region(info, pixelHeight);
    if (!region.texture) return;
    // A batch holds quads of one texture, so a change of page draws the waiting run first, which
    // keeps the back-to-front order.
    if (region.texture != batch_->texture()) FlushSprites();
    batch_->Add(region, quad);
    ++stats_.drawn;
}

void RenderSystem::DrawAlone(const SpriteInfo& info, float pixelHeight, const SpriteQuad& quad) {
    SDL_Texture* tex = sprites_.Texture(info, pixelHeight);
    if (!tex) return;
    // Tint and alpha are state of the texture and outlast the draw, so they are set each time,
    // even for white.
    SDL_SetTextureColorMod(tex, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(tex, quad.color.a);
    auto flip =
        SDL_RendererFlip((quad.flipH ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipV ? SDL_FLIP_VERTICAL : 0));
    Uint64 before = profiling_ ? SDL_GetPerformanceCounter() : 0;
    SDL_RenderCopyExF(window_->renderer(), tex, nullptr, &quad.dst, quad.angle, &quad.center, flip);
    if (profiling_) stats_.copySeconds += Seconds(before, SDL_GetPerformanceCounter());
    ++stats_.drawn;
    CountDraw(tex);
}

void RenderSystem::FlushSprites() {
    // Read before flushing, so the call is counted against the page this run used. When Flush
    // reports that it drew nothing, the statistics stay as they are.
    SDL_Texture* texture = batch_->texture();
    Uint64 before = profiling_ ? SDL_GetPerformanceCounter() : 0;
    if (!batch_->Flush(window_->renderer())) return;
    if (profiling_) stats_.copySeconds += Seconds(before, SDL_GetPerformanceCounter());
    CountDraw(texture);
}

void RenderSystem::DrawText(const TextMesh& tm, const Camera& camera, const SDL_Rect& viewport) {
    const Transform& t = tm.transform();
    Vec3 scale = t.lossyScale();
    Projection proj = ProjectionOf(camera, viewport);
    float pixels = tm.fontSize * std::fabs(scale.y) * proj.k;
    // Stopping below one pixel also keeps a vertical scale of 0 from reaching the division further
    // down.
    if (pixels < 1 || !textCache_) return;
    const TextCache::Picture* pic = textCache_->Get(tm, TextCache::QuantizePixelSize(pixels));
    if (!pic) return;
    // The picture is made at a quantized size and stretched to the exact one: for 30 pixels wanted
    // and a picture made at 32, fit is 0.9375 and a width of 200 becomes 187.5. Only the width
    // then takes the ratio of the two scales, as the height already follows scale.y.
    float fit = pixels / float(pic->pixelSize);
    float w = pic->width * fit * std::fabs(scale.x) / std::fabs(scale.y), h = pic->height * fit;
    SDL_FPoint at = proj.ToPixels(t.position());
    if (OffView(at, w + h, viewport)) return;
    int a = int(tm.anchor);
    // The anchor's number is read as column plus three times row, from the top left: 5 is column
    // 2, row 1, which gives the right edge at half height.
    SDL_FPoint center{(a % 3) * 0.5f * w, (a / 3) * 0.5f * h}; // the anchor point within the block
    SDL_FRect dst{at.x - center.x, at.y - center.y, w, h};
    FlushSprites(); // what lies under the text is drawn first
    Color c = pic->placeholder ? Color{1, 1, 1, tm.color.a} : tm.color;
    SDL_SetTextureColorMod(pic->texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(pic->texture, ToByte(c.a));
    Uint64 before = profiling_ ? SDL_GetPerformanceCounter() : 0;
    SDL_RenderCopyExF(window_->renderer(), pic->texture, nullptr, &dst, -t.rotation(), &center,
                      SDL_FLIP_NONE);
    if (profiling_) stats_.copySeconds += Seconds(before, SDL_GetPerformanceCounter());
    ++stats_.drawn;
    CountDraw(pic->texture);
}

} // namespace engine
