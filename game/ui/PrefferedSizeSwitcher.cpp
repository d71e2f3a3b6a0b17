/*
 * Writes the preferred size of the LayoutElement on its own object, chosen by device. Start and
 * OnEnable run the same method, and each run computes from the fields and not from the last
 * result, so repeated runs never compound the scaling.
 */
#include "game/ui/PrefferedSizeSwitcher.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Layout.h"
#include "game/core/GlobalSettings.h"

namespace game {

BRIMBLE_COMPONENT(PrefferedSizeSwitcher);

namespace {
constexpr float kTabletSizesDpi = 326;
}

void PrefferedSizeSwitcher::Describe(engine::Fields<PrefferedSizeSwitcher>& f) {
    f.Public("phoneX", &PrefferedSizeSwitcher::phoneX)
        .Public("phoneY", &PrefferedSizeSwitcher::phoneY)
        .Public("tabletX", &PrefferedSizeSwitcher::tabletX)
        .Public("tabletY", &PrefferedSizeSwitcher::tabletY);
}

void PrefferedSizeSwitcher::Start() {
    SetPrefferedSize();
}

void PrefferedSizeSwitcher::OnEnable() {
    SetPrefferedSize();
}

void PrefferedSizeSwitcher::SetPrefferedSize() {
    engine::LayoutElement* layout = GetComponent<engine::LayoutElement>();
    if (!layout) return;
    if (GlobalSettings::IsHihresTablet()) {
        // At 163 dpi the factor is 0.5, so a tabletX of 400 becomes a preferred width of 200.
        float factor = engine::Screen::dpi() / kTabletSizesDpi;
        layout->preferredWidth = factor * float(tabletX);
        layout->preferredHeight = factor * float(tabletY);
    } else {
        layout->preferredWidth = float(phoneX);
        layout->preferredHeight = float(phoneY);
    }
}

} // namespace game
