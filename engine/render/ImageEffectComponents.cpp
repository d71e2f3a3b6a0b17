/*
 * Registers the two image effect components and describes their tuning values by name as public
 * fields; the drawing passes themselves are not here.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/BlurEffect.h"

namespace engine {

BRIMBLE_COMPONENT(BloomEffect);
BRIMBLE_COMPONENT(BlurEffect);

void BloomEffect::Describe(Fields<BloomEffect>& f) {
    f.Public("threshold", &BloomEffect::threshold).Public("intensity", &BloomEffect::intensity);
}

void BlurEffect::Describe(Fields<BlurEffect>& f) {
    f.Public("strength", &BlurEffect::strength);
}

} // namespace engine
