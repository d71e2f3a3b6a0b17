/*
 * Connects world texts to field storage and to drawing. The two codecs turn the anchor and
 * alignment into names and back through one shared reader, Describe ties field names to members,
 * and enabling or disabling the component adds it to or takes it from the RenderSystem.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <array>
#include <string_view>

namespace engine {

BRIMBLE_COMPONENT(TextMesh);

namespace {

// The order must match the enum, since a value is used directly as an index: MiddleCenter is 4.
constexpr std::array<std::string_view, 9> kAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                          "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<std::string_view, 3> kAlignmentNames = {"Left", "Center", "Right"};

// Accepts an exact, case-sensitive name or a whole number below N. For anchors 4 is read as
// MiddleCenter, while 4.5 and 9 are refused. On failure out keeps its value and error lists the
// accepted names.
template <class E, size_t N>
bool ReadNamed(const Value& v, E& out, const std::array<std::string_view, N>& names, std::string& error) {
    if (v.IsNumber() && v.AsDouble() >= 0 && v.AsDouble() < double(N) && v.AsDouble() == double(v.AsInt())) {
        out = E(v.AsInt());
        return true;
    }
    if (v.IsString())
        for (size_t i = 0; i < N; ++i)
            if (names[i] == v.AsString()) {
                out = E(i);
                return true;
            }
    std::string expected;
    for (auto n : names) expected += (expected.empty() ? "" : ", ") + std::string(n);
    error =
        "expected one of " + expected + ", got " + (v.IsString() ? "\"" + v.AsString() + "\"" : v.KindName());
    return false;
}

} // namespace

Value FieldCodec<TextMesh::Anchor>::Write(TextMesh::Anchor a) {
    size_t i = size_t(a);
    // The bound is checked before the table is read, so a value outside the enum is written as its
    // number.
    return i < kAnchorNames.size() ? Value(kAnchorNames[i]) : Value(int64_t(i));
}
bool FieldCodec<TextMesh::Anchor>::Read(const Value& v, TextMesh::Anchor& out, std::string& error) {
    return ReadNamed(v, out, kAnchorNames, error);
}
Value FieldCodec<TextMesh::Alignment>::Write(TextMesh::Alignment a) {
    size_t i = size_t(a);
    return i < kAlignmentNames.size() ? Value(kAlignmentNames[i]) : Value(int64_t(i));
}
bool FieldCodec<TextMesh::Alignment>::Read(const Value& v, TextMesh::Alignment& out, std::string& error) {
    return ReadNamed(v, out, kAlignmentNames, error);
}

void TextMesh::Describe(Fields<TextMesh>& f) {
    f.Public("text", &TextMesh::text)
        .Public("fontSize", &TextMesh::fontSize)
        .Public("color", &TextMesh::color)
        .Public("anchor", &TextMesh::anchor)
        .Public("alignment", &TextMesh::alignment)
        .Public("wrapWidth", &TextMesh::wrapWidth)
        .Public("sortingLayerName", &TextMesh::sortingLayerName)
        .Public("sortingOrder", &TextMesh::sortingOrder);
}

// Pairs with OnDisable, so the RenderSystem holds the component only between the two calls.
void TextMesh::OnEnable() {
    world().GetService<RenderSystem>().Register(*this);
}
void TextMesh::OnDisable() {
    world().GetService<RenderSystem>().Unregister(*this);
}

} // namespace engine
