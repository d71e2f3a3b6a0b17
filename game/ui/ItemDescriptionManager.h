#pragma once
// ItemDescriptionManager: the inventory screen's panel that tells what each item does, opened and
// closed by the screen's buttons.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ItemDescriptionManager : public engine::Behaviour {
public:
    engine::Ref<engine::Object> itemDescriptionPanelGO;

    void OpenItemDescriptionPanel();
    void CloseItemDescriptionPanel();

    static void Describe(engine::Fields<ItemDescriptionManager>& f);
};

} // namespace game
