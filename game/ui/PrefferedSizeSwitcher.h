#pragma once
// PrefferedSizeSwitcher: sizes the layout element beside it for the device, when it starts and each
// time it becomes active: on a high-resolution tablet (GlobalSettings::IsHihresTablet) the tablet
// sizes scaled by the screen's density against 326 dots per inch, elsewhere the phone sizes.
#include "engine/core/Component.h"

namespace game {

class PrefferedSizeSwitcher : public engine::Behaviour {
public:
    int phoneX = 0, phoneY = 0;   // preferred width and height on phones and other screens
    int tabletX = 0, tabletY = 0; // the same on a high-resolution tablet at 326 dpi

    void SetPrefferedSize();

    void Start() override;
    void OnEnable() override;
    static void Describe(engine::Fields<PrefferedSizeSwitcher>& f);
};

} // namespace game
