#pragma once
// The image effects' passes on one renderer, applied to a rectangle of a frame texture (a camera's
// viewport). Both work by scaling the picture down and up again with linear filtering:
//  - bloom: the picture less the threshold (per channel, never below 0), weighted towards the
//    brightest colours, is scaled down four times and mixed back up the chain, then laid onto the
//    frame as light (screen blending where the renderer allows it), so bright parts glow into their
//    surroundings while the picture as a whole keeps its brightness;
//  - blur: the picture is scaled down up to four times and back up over itself.
// The threshold is taken off on the GPU with inverting blend modes (1 − (1 − c + t) = c − t) where the
// renderer has custom blend modes, else on the CPU over a quarter-size copy (the software renderer),
// which also stands in for the screen blend.
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class ImageEffects {
public:
    explicit ImageEffects(SDL_Renderer* renderer);
    ~ImageEffects();
    ImageEffects(const ImageEffects&) = delete;
    ImageEffects& operator=(const ImageEffects&) = delete;

    // `frame` is a render target; the renderer's target is left on it.
    void Bloom(SDL_Texture* frame, const SDL_Rect& viewport, float threshold, float intensity);
    void Blur(SDL_Texture* frame, const SDL_Rect& viewport, float strength);

private:
    static constexpr int kLevels = 4; // level k is 1/2^k of the frame's size
    bool Ensure(SDL_Texture* frame);
    void Release();
    void DownChain(SDL_Texture* frame, const SDL_Rect& viewport, int levels);
    void SubtractOnGpu(int level, float threshold);
    void SubtractOnCpu(int level, float threshold);
    void ScreenOnCpu(int level);
    // Reads a level back, maps each colour channel by f(value, its index in base_), writes it back.
    template <class PerChannel> void MapOnCpu(int level, PerChannel f);
    void Scale(int level, uint8_t factor); // multiplies a level's colours by factor / 255
    void Copy(SDL_Texture* from, int fromLevel, SDL_Texture* to, int toLevel, int blendMode);

    SDL_Renderer* renderer_;
    SDL_Texture* levels_[kLevels + 1] = {}; // [0] unused: level 0 is the frame itself
    SDL_Texture* staging_ = nullptr;        // CPU threshold pass
    std::vector<uint32_t> pixels_;
    std::vector<uint8_t> base_; // CPU passes: the picture's channels at the glow's size
    int width_ = 0, height_ = 0;
    int viewport_[4] = {};
    bool customBlend_ = false;
    bool failed_ = false;
};

} // namespace engine
