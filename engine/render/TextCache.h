#pragma once
// The pictures of TextMeshes on one renderer: DejaVu Sans opened once per pixel size, and for every
// text a texture kept until its text, pixel size, alignment or wrap width changes. Texts are drawn white and
// tinted when copied, so colour and alpha changes (fades) cost nothing. Used by the RenderSystem.
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SpriteLibrary;
class TextMesh;

class TextCache {
public:
    // Missing fonts borrow the sprites' placeholder.
    TextCache(SDL_Renderer* renderer, SpriteLibrary& sprites);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0; // texture pixels
        int pixelSize = 0;         // the font size it was made at
        bool placeholder = false;  // no font: a magenta block stands in
    };
    // The picture of the text at a font size of pixelSize pixels; null for an empty or unprintable text.
    const Picture* Get(const TextMesh& text, int pixelSize);
    // Releases the text's picture (the text was disabled or removed).
    void Forget(const TextMesh& text);

    // Pictures made so far (tests check that unchanged texts are not made again).
    int renderCount() const { return renderCount_; }

    // The wrap width of the text in the pixels of a picture made at pixelSize; 0 for none.
    static int WrapPixels(const TextMesh& text, int pixelSize);

    // Font sizes are rounded to steps of 2^(1/8) above 16 px, so scaling a text makes few fonts.
    static int QuantizePixelSize(float pixels);

private:
    struct Entry {
        const TextMesh* owner = nullptr;
        std::string text;
        int alignment = -1;
        int wrapPixels = 0;  // 0: no wrapping
        bool failed = false; // reported, not retried until the text changes
        Picture picture;
    };
    TTF_Font* Font(int pixelSize);
    void Make(Entry& e, const TextMesh& t, int pixelSize);
    void Clear(Entry& e);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    std::string fontPath_;
    bool fontReported_ = false;
    std::vector<std::pair<int, TTF_Font*>> fonts_;
    std::vector<Entry> entries_;
    std::vector<int> free_;
    int renderCount_ = 0;
};

} // namespace engine
