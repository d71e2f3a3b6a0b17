#pragma once
// MenuEntryButton: one entry of the menu's plain level list. Its level is the number its label
// (the Text of a child) shows; pressing it loads that level through the scene flow.
#include "engine/core/Component.h"

namespace game {

class MenuEntryButton : public engine::Behaviour {
public:
    // Bound to the entry's button. A label that is not a whole number is logged and loads nothing.
    void Clicked();
    // The level the label names, or -1 when it names none.
    int Level() const;

    static void Describe(engine::Fields<MenuEntryButton>& f);
};

} // namespace game
