#pragma once
// SpriteRenderer: draws a sprite at its object's world position, rotation and scale, around the
// sprite's pivot, tinted by color (alpha included). Sorted by sorting layer, then sortingOrder, then a
// stable order (creation). A missing sprite is reported once and drawn as a magenta square.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine {

class SpriteRenderer : public Component {
public:
    Sprite sprite; // field "sprite": the asset name, so animation clips can swap frames
    Color color{1, 1, 1, 1};
    bool flipX = false; // mirrored about the pivot
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The sprite's size in world units at scale 1 (a placeholder is one unit square; no sprite is 0).
    Vec2 size() const;
    // The world-space box around the drawn sprite (position, rotation and scale applied).
    Rect bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<SpriteRenderer>& f);

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
};

} // namespace engine
