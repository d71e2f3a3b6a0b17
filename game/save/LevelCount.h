#pragma once
// The number of levels in the build. The save store keeps a record per level, but how many scenes
// at the end of the build list are not levels is for the scene flow (BrimbleSceneManager, in
// game/core, a folder above this one) to say. The registered scene manager registers itself here
// as its world's count; without one, one trailing scene is not a level.
namespace engine {
class World;
}

namespace game {

class LevelCount {
public:
    virtual ~LevelCount() = default;
    // Scenes 1 to MaxLevels() of the build list are the levels.
    virtual int MaxLevels() const = 0;

    // The count registered for the current world, or null.
    static const LevelCount* Current();
    // Makes `count`, a component of `world`, the world's count; forgotten once the component goes.
    static void Register(const LevelCount& count, engine::World& world);
};

} // namespace game
