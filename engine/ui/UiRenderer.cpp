/*
 * Paints the UI from an overlay callback registered with the render system. Draw takes the
 * canvases in order, gathers the graphics under each one and paints them back to front, so later
 * ones cover earlier ones. Layout rectangles have their origin at the bottom-left and are flipped
 * to SDL's top-left just before drawing. Each text is rendered once to a white texture, kept by
 * component id and coloured at draw time. Fonts and text textures are owned here and freed
 * together when the renderer changes or the service ends.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds to nearest after clamping: 0.5 becomes 128, and 1.2 becomes 255.
Uint8 ToByte(float v) {
    return Uint8(std::lround(Clamp01(v) * 255.0f));
}

// The group alpha scales only the a channel; r, g and b are not premultiplied, as
// SDL_BLENDMODE_BLEND expects.
Color Multiply(Color a, Color b, float alpha) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

// A rectangle in screen pixels with the origin at the bottom-left, as SDL's top-left rectangle.
SDL_FRect ToSdl(Rect r, int height) {
    // SDL wants the top edge: y 100 with height 50 in a 600 pixel high window becomes 600 - 150 =
    // 450.
    return {r.x, float(height) - (r.y + r.height), r.width, r.height};
}

} // namespace

// Defined here so that the header needs no SDL include; the destructor must stay in this file too,
// where the type is complete for unique_ptr.
struct UiRenderer::Vertices {
    std::vector<SDL_Vertex> list;
};

UiRenderer::UiRenderer(World& world)
    : world_(world), registry_(world.GetService<UiRegistry>()), vertices_(std::make_unique<Vertices>()) {
    auto& render = world_.GetService<RenderSystem>();
    overlay_ = render.AddOverlay([this](SDL_Renderer* r, int w, int h) { Draw(r, w, h); });
    // Starting capacities only: the lists still grow when a scene needs more.
    graphics_.reserve(256);
    fan_.reserve(64);
    vertices_->list.reserve(192);
}

UiRenderer::~UiRenderer() {
    // The overlay goes first, because its callback captures this. The render system may already be
    // gone, hence FindService. Fonts have to be closed before TTF_Quit.
    if (auto* render = world_.FindService<RenderSystem>()) render->RemoveOverlay(overlay_);
    ReleaseAll();
    if (ttfStarted_) TTF_Quit(); // SDL_ttf counts its users
}

void UiRenderer::ReleaseAll() {
    for (auto& [id, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts_.clear();
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

// One font is opened per pixel size. A failed open is stored as null, so the file is not tried
// again on every text until ReleaseAll clears the map. A failed TTF_Init stores nothing and is
// retried on the next call.
TTF_Font* UiRenderer::Font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) return nullptr;
        ttfStarted_ = true;
    }
    std::string path = Assets::Find("fonts/DejaVuSans.ttf");
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !fontMissingReported_) {
        Log::Error("ui: the font fonts/DejaVuSans.ttf cannot be opened; texts are drawn as blocks");
        fontMissingReported_ = true;
    }
    fonts_[pixelSize] = font;
    return font;
}

void UiRenderer::Draw(SDL_Renderer* r, int width, int height) {
    (void)width;
    if (r != renderer_) {
        ReleaseAll(); // textures belong to one renderer
        renderer_ = r;
    }
    ++frame_;
    for (Canvas* canvas : registry_.CanvasesInDrawOrder()) {
        // The vector is shared by all canvases, so it is emptied before each one and keeps its
        // capacity.
        graphics_.clear();
        canvas->gameObject().GetComponentsInChildren(graphics_);
        for (Graphic* g : graphics_) {
            if (!g->isActiveAndEnabled()) continue;
            float alpha = registry_.GroupAlpha(g->gameObject());
            // A group faded to zero skips its graphics entirely, so their texts also stop
            // refreshing lastUsed.
            if (alpha <= 0) continue;
            if (auto* image = dynamic_cast<Image*>(g))
                DrawImage(r, *image, alpha, height);
            else if (auto* text = dynamic_cast<Text*>(g))
                DrawText(r, *text, alpha, height);
        }
    }
    // forget the pictures of texts that were not drawn for a while
    if (frame_ % 600 == 0)
        std::erase_if(texts_, [this](auto& entry) {
            // The sweep runs every 600 frames, so an unused picture lives between 600 and 1199
            // frames after its last use. One last drawn in frame 1 survives frame 600 and goes in
            // frame 1200.
            if (frame_ - entry.second.lastUsed < 600) return false;
            if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
            return true;
        });
}

// Fits the area to the picture if asked, then draws either a radial fan or a straight fill.
// Without a texture both paths use the plain colour.
void UiRenderer::DrawImage(SDL_Renderer* r, const Image& image, float alpha, int height) {
    auto* rt = image.GetComponent<RectTransform>();
    if (!rt) return;
    Rect area = rt->ScreenRect();
    if (area.width <= 0 || area.height <= 0) return;
    Color c = Multiply(image.color, image.tint, alpha);
    SDL_Texture* texture = nullptr;
    if (!image.sprite.empty()) {
        auto& sprites = world_.GetService<RenderSystem>().sprites();
        texture = sprites.Texture(sprites.Get(image.sprite), area.height);
    }
    if (image.preserveAspect && texture) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (tw > 0 && th > 0) {
            // The smaller ratio lets the whole picture fit, centred: a 50 x 50 picture in a 200 x
            // 100 area gets scale 2, becomes 100 x 100 and starts 50 pixels in. Fills below are
            // measured on this reduced area.
            float scale = std::min(area.width / tw, area.height / th);
            float w = tw * scale, h = th * scale;
            area = {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
        }
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (image.fillMethod == FillMethod::Radial360) {
        std::vector<Vec2>& fan = fan_;
        image.RadialFan(area, fan);
        // Fewer than three points form no triangle, so nothing is filled.
        if (fan.size() < 3) return;
        SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        std::vector<SDL_Vertex>& verts = vertices_->list;
        verts.clear();
        auto vertex = [&](Vec2 p) {
            SDL_Vertex v;
            v.position = {p.x, float(height) - p.y};
            v.color = col;
            // Texture coordinates are relative to the full area, so the fan cuts the picture
            // instead of squeezing it. Their v runs downwards, hence the 1 minus.
            v.tex_coord = {(p.x - area.x) / area.width, 1 - (p.y - area.y) / area.height};
            return v;
        };
        // Every triangle shares the first point: 5 points give 3 triangles and 9 vertices. The
        // tint travels in the vertex colours, since SDL_RenderGeometry ignores the texture's
        // colour and alpha modulation.
        for (size_t i = 1; i + 1 < fan.size(); ++i) {
            verts.push_back(vertex(fan[0]));
            verts.push_back(vertex(fan[i]));
            verts.push_back(vertex(fan[i + 1]));
        }
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, texture, verts.data(), int(verts.size()), nullptr, 0);
        return;
    }
    Rect shown = image.FilledRect(area);
    if (shown.width <= 0 || shown.height <= 0) return;
    SDL_FRect dst = ToSdl(shown, height);
    if (!texture) {
        SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderFillRectF(r, &dst);
        return;
    }
    // The source is cropped in the same proportion as the target. If only the lower half of an
    // area is shown, a 64 pixel high picture gives rows 32 to 63. At least one pixel is kept, so a
    // very thin fill still has a source.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // the part of the picture that the fill leaves visible
    SDL_Rect src{int(std::lround((shown.x - area.x) / area.width * tw)),
                 int(std::lround((1 - (shown.y + shown.height - area.y) / area.height) * th)),
                 std::max(1, int(std::lround(shown.width / area.width * tw))),
                 std::max(1, int(std::lround(shown.height / area.height * th)))};
    // Modulation is kept on the texture, so it is set before each copy; otherwise the tint of an
    // earlier draw would remain.
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(r, texture, &src, &dst);
}

void UiRenderer::DrawText(SDL_Renderer* r, const Text& text, float alpha, int height) {
    auto* rt = text.GetComponent<RectTransform>();
    if (!rt || text.text.empty()) return;
    Rect area = rt->ScreenRect();
    Canvas* canvas = rt->canvas();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Glyphs are rendered at their final pixel size rather than stretched: font size 18 at canvas
    // scale 1.5 gives 27.
    int pixelSize = std::max(1, int(std::lround(text.fontSize * scale)));
    int wrap = text.wrap ? std::max(1, int(area.width)) : 0;
    int align = int(text.alignment);
    TextPicture& pic = texts_[text.instanceId()];
    pic.lastUsed = frame_;
    // Anything that changes the glyph image must be compared here and stored below. Colour and
    // alpha are left out, so tinting and fading reuse the texture.
    if (!pic.texture || pic.text != text.text || pic.pixelSize != pixelSize || pic.wrapWidth != wrap ||
        pic.alignment != align) {
        if (pic.texture) SDL_DestroyTexture(pic.texture);
        pic = {text.text, pixelSize, wrap, align, nullptr, 0, 0, frame_};
        if (TTF_Font* font = Font(pixelSize)) {
            static const int wrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                            TTF_WRAPPED_ALIGN_RIGHT};
            // The alignment is set on the shared font, so it is renewed before each rendering. It
            // places lines within a wrapped block; the block itself is placed further down.
            TTF_SetFontWrappedAlign(font, wrapAlign[align % 3]);
            SDL_Surface* s = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(),
                                                                       {255, 255, 255, 255}, Uint32(wrap))
                                      : TTF_RenderUTF8_Blended(font, text.text.c_str(), {255, 255, 255, 255});
            if (s) {
                pic.texture = SDL_CreateTextureFromSurface(r, s);
                pic.w = s->w;
                pic.h = s->h;
                SDL_FreeSurface(s);
            }
        }
    }
    Color c = Multiply(text.color, text.tint, alpha);
    // With no texture the rendering above is tried again at the next draw. The block is half the
    // pixel size wide per byte of text, at most the area's width: 10 bytes at size 20 give 100
    // pixels.
    if (!pic.texture) {
        // a visible block where the text would be, so a missing font is noticed
        SDL_FRect block =
            ToSdl({area.x, area.y + area.height - pixelSize,
                   std::min(area.width, float(pixelSize) * text.text.size() * 0.5f), float(pixelSize)},
                  height);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 255, 0, 255, ToByte(c.a));
        SDL_RenderFillRectF(r, &block);
        return;
    }
    // Alignment counts row by row: 5 is row 1, column 2, so middle right. An 80 pixel wide picture
    // in a 200 pixel area then starts 120 pixels in.
    int h = align / 3, horizontal = align % 3; // rows: upper, middle, lower; columns: left, centre, right
    float x = area.x + (horizontal == 0   ? 0
                        : horizontal == 1 ? (area.width - pic.w) / 2
                                          : area.width - pic.w);
    float top = area.y + area.height; // from the top, in bottom-left coordinates
    // y is the picture's bottom edge, so the upper row subtracts its height from the top. A
    // picture larger than the area is not clipped here and sticks out.
    float y = h == 0 ? top - pic.h : h == 1 ? area.y + (area.height - pic.h) / 2 : area.y;
    SDL_FRect dst = ToSdl({x, y, float(pic.w), float(pic.h)}, height);
    SDL_SetTextureColorMod(pic.texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(pic.texture, ToByte(c.a));
    SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(r, pic.texture, nullptr, &dst);
}

} // namespace engine
