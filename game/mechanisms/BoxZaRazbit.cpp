/*
 * Prepares the box each time it becomes active, not just the first time.
 */
#include "game/mechanisms/BoxZaRazbit.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/mechanisms/FatDestroy.h"

namespace game {

BRIMBLE_COMPONENT(BoxZaRazbit);

void BoxZaRazbit::Describe(engine::Fields<BoxZaRazbit>& f) {
    f.Public("leftOvers", &BoxZaRazbit::leftOvers);
}

void BoxZaRazbit::OnEnable() {
    if (auto* breaker = gameObject().GetComponentInChildren<FatDestroy>(true)) breaker->SetEnabled(true);
    if (leftOvers) return;
    // Looks at direct children only and hides the first one named "sprite"; a deeper one, or a
    // second, stays as it is.
    for (engine::Object* child : transform().children())
        if (child->name == "sprite") {
            child->SetActive(false);
            break;
        }
}

} // namespace game
