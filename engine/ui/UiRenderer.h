#pragma once
// Draws every active canvas over the world, in canvas sorting order and then hierarchy order:
// images (sprite or plain colour, with their fills) and texts, tinted by their widget state and
// faded by their canvas groups. It joins the render system's overlays when the first canvas wakes;
// without a window nothing is drawn.
#include "engine/core/World.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;
class UiRegistry;

class UiRenderer : public Service {
public:
    explicit UiRenderer(World& world);
    ~UiRenderer() override;

    void Draw(SDL_Renderer* renderer, int width, int height);

private:
    struct TextPicture {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int alignment = 0;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    void DrawImage(SDL_Renderer* r, const Image& image, float alpha, int height);
    void DrawText(SDL_Renderer* r, const Text& text, float alpha, int height);
    TTF_Font* Font(int pixelSize);
    void ReleaseAll();

    World& world_;
    UiRegistry& registry_;
    int overlay_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<Graphic*> graphics_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<int, TextPicture> texts_; // by the Text component's instance id
    std::vector<Vec2> fan_;                      // reused: a steady frame draws without allocating
    struct Vertices;
    std::unique_ptr<Vertices> vertices_;
    uint64_t frame_ = 0;
    bool fontMissingReported_ = false;
    bool ttfStarted_ = false;
};

} // namespace engine
