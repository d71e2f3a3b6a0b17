#pragma once
// The results screen's pops and punches are scale tweens on its objects, but the engine lays
// widgets out by their rects alone. PanelScaling carries the local scales of a panel's subtree
// over to its widgets: a widget's offset is scaled by its ancestors' scales, its size and its
// text by theirs and its own, so a scaled object grows and shrinks about its pivot with all it
// holds, as a picture would. Objects that pop are anchored at a point (a stretched widget follows
// its parent's size, not its own scale).
//
// Capture records the laid-out values once (it allocates); Apply rewrites them and allocates
// nothing.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Object;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class PanelScaling {
public:
    void Capture(engine::Object& root);
    void Apply() const;

private:
    struct Widget {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Text> text; // may be empty
        engine::Vec2 position, size;
        int fontSize = 0;
    };
    void Add(engine::Object& o);
    float ScaleAbove(const engine::Object& o) const; // the product of the ancestors' scales up to root_

    engine::Ref<engine::Object> root_;
    std::vector<Widget> widgets_;
};

} // namespace game
