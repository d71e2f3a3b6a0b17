#pragma once
// WorldChooser: the world map. Its world buttons open the level chooser on a world; while the
// chooser is open the camera behind it is blurred. It also carries the debug panel's switch.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

class LevelChooser;

class WorldChooser : public engine::Behaviour {
public:
    engine::Ref<LevelChooser> levelChooser;
    engine::Ref<engine::Object> debugPanel;             // switched by FlipDebugPanel, with --debug only
    engine::Ref<engine::Object> worldChooserBackground; // may be none: shown while the map is active
    engine::Ref<engine::Object> blurCamera; // its BlurEffect is on while the level chooser is open
    engine::Vec3 hidePos{555555, 555555, 0};

    void ShowLevelChooser(int inWorld);
    void ChooseWorld(int inWorld) { ShowLevelChooser(inWorld); }
    void HideLevelChooser();
    void UnlockFirstLevel(); // refreshes world 0's levels
    void FlipDebugPanel();
    // The level chooser is on screen.
    bool levelChooserShown() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(engine::Fields<WorldChooser>& f);

private:
    void SetBlur(bool on);
};

} // namespace game
