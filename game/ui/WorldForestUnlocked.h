#pragma once
// WorldForestUnlocked: the panel that announces a newly opened world, opened and closed by buttons.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class WorldForestUnlocked : public engine::Behaviour {
public:
    engine::Ref<engine::Object> NewUnlockedPanel;

    void OpenNewUnlockedPanel();
    void CloseNewUnlockedPanel();
    static void Describe(engine::Fields<WorldForestUnlocked>& f);
};

} // namespace game
