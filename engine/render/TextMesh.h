#pragma once
// TextMesh: text drawn in the world (signs, damage numbers, speech), in DejaVu Sans. fontSize is the
// height of a line in world units; anchor says which point of the text block sits at the object's
// position; alignment lines up the lines of a multi-line text. The text's picture is kept and made
// again only when the text or its pixel size changes (colour and alpha are applied when drawing).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class TextMesh : public Component {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class Alignment { Left, Center, Right };

    std::string text;
    float fontSize = 0.5f; // world units
    Color color{1, 1, 1, 1};
    Anchor anchor = Anchor::MiddleCenter;
    Alignment alignment = Alignment::Center;
    float wrapWidth = 0; // world units at scale 1; 0: lines break only at the text's own line feeds
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<TextMesh>& f);

private:
    friend class RenderSystem;
    friend class TextCache;
    int registryIndex_ = -1;
    mutable int cacheSlot_ = -1; // its picture in the TextCache
};

// Written by name in scene files ("MiddleCenter", "Left"); numbers are accepted too.
template <> struct FieldCodec<TextMesh::Anchor> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(TextMesh::Anchor a);
    static bool Read(const Value& v, TextMesh::Anchor& out, std::string& error);
};
template <> struct FieldCodec<TextMesh::Alignment> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(TextMesh::Alignment a);
    static bool Read(const Value& v, TextMesh::Alignment& out, std::string& error);
};

} // namespace engine
