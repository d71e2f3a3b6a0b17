/*
 * Turns progress from 0 to 1 into eased progress, and converts eases to and from their names.
 * Evaluate clamps its input, splits the enum value into a family and a direction, and derives the
 * Out shape, and mostly the InOut one, from the family's In curve. The curve helpers can therefore
 * count on t within [0, 1]. The name table and the family table both follow the enum's order, so a
 * change there must be made in all three.
 */
#include "engine/core/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;            // overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f; // the same overshoot over each half

// An ease's name sits at its enum value. One name too few would still compile and leave a null
// pointer at the end for the lookups to compare against.
constexpr std::array<const char*, size_t(Ease::Count)> kNames = {
    "Linear",       "InQuad",    "OutQuad",   "InOutQuad",  "InCubic",   "OutCubic",  "InOutCubic",
    "InSine",       "OutSine",   "InOutSine", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",
    "OutCirc",      "InOutCirc", "InBack",    "OutBack",    "InOutBack", "InElastic", "OutElastic",
    "InOutElastic", "InBounce",  "OutBounce", "InOutBounce"};

float OutBounce(float t) {
    // Four parabolas that meet at 1. As n = d * d, the first reaches 1 at t = 1 / d, and the
    // second, centred on 1.5 / d, gives 0.25 + 0.75 = 1 at t = 2 / d.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float)) {
    // Each half runs the In curve at double speed and half height, the second one backwards:
    // InQuad at t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is returned as an
    // exact 0.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float InCirc(float t) {
    return 1 - std::sqrt(1 - t * t);
}
float InBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

float InElastic(float t) {
    if (t <= 0 || t >= 1) return t;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}

float InOutElastic(float t) {
    if (t <= 0 || t >= 1) return t;
    float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
    return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * s / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
}

float InOutBack(float t) {
    constexpr float c = kBackInOut;
    if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
    float u = 2 * t - 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter for bytes above 127: tolower is undefined for negative values other than
    // EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The enum lists Linear, then each family as In, Out, InOut. Out mirrors In; InOut joins In and Out
// halves, except where Penner's InOut has a shape of its own (Back, Elastic).
struct Family {
    float (*in)(float);
    float (*inOut)(float); // null: the joined halves
};
constexpr Family kFamilies[] = {{InQuad, nullptr},         {InCubic, nullptr}, {InSine, nullptr},
                                {InExpo, nullptr},         {InCirc, nullptr},  {InBack, InOutBack},
                                {InElastic, InOutElastic}, {InBounce, nullptr}};
static_assert(1 + 3 * std::size(kFamilies) == size_t(Ease::Count));

} // namespace

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    size_t i = size_t(ease);
    if (i == 0 || i >= size_t(Ease::Count)) return t;
    // OutCubic is 5: (5 - 1) / 3 = 1 picks InCubic, and (5 - 1) % 3 = 1 picks the mirrored case, 1
    // - InCubic(1 - t).
    const Family& f = kFamilies[(i - 1) / 3];
    switch ((i - 1) % 3) {
    case 0:
        return f.in(t);
    case 1:
        return 1 - f.in(1 - t);
    default:
        return f.inOut ? f.inOut(t) : InOut(t, f.in);
    }
}

bool EaseFromName(std::string_view name, Ease& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            out = Ease(i);
            return true;
        }
    // No two names differ only in case, so at most one entry can match here.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (SameIgnoringCase(name, kNames[i])) {
            out = Ease(i);
            return true;
        }
    return false;
}

const char* EaseName(Ease ease) {
    size_t i = size_t(ease);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

bool FieldCodec<Ease>::Read(const Value& v, Ease& out, std::string& error) {
    if (!v.IsString()) {
        error = "expected the name of an ease, got " + v.KindName();
        return false;
    }
    if (EaseFromName(v.AsString(), out)) return true;
    error = "unknown ease \"" + v.AsString() + "\" (expected one such as Linear, OutQuad, OutBack)";
    return false;
}

} // namespace engine
