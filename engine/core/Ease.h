#pragma once
// Eases: named curves that shape a tween's progress (Robert Penner's formulas). A field of type Ease
// is written in scene files by its name ("OutBack").
#include "engine/core/Fields.h"

#include <string>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// The eased progress for t in [0, 1] (t outside is clamped). Every ease maps 0 to 0 and 1 to 1;
// the Back and Elastic eases overshoot in between.
float Evaluate(Ease ease, float t);

// Exact names first, then ignoring case ("outquad"); false leaves `out` untouched.
bool EaseFromName(std::string_view name, Ease& out);
// "Unknown" for a value outside the enum.
const char* EaseName(Ease ease);

template <> struct FieldCodec<Ease> {
    static constexpr bool kHoldsRefs = false;
    static Value Write(Ease e) { return Value(EaseName(e)); }
    static bool Read(const Value& v, Ease& out, std::string& error);
};

} // namespace engine
