#pragma once
// Parallax: moves background layers at their own rates as the player character moves. Each frame,
// unless switched off with DisableParallax or the character is dead, every layer moves sideways by
// smoothing × scaleX × the character's horizontal movement, against it (a negative scaleX lets a
// far layer travel along with the view), and sits at a height made from the camera's height,
// clamped to [minY, maxY]: c + offsetY + c × scaleY. Layers are root objects moved in world space.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class FollowTarget;
class PlayerCharacter;

// One background layer, edited inside Parallax.
struct ParallaxLayer {
    engine::Ref<engine::Object> transf; // the layer's object
    float scaleX = 0;                   // horizontal rate
    float scaleY = 0;                   // vertical rate
    float offsetY = 0;                  // vertical offset

    static void Describe(engine::Fields<ParallaxLayer>& f) {
        f.Public("transf", &ParallaxLayer::transf)
            .Public("scaleX", &ParallaxLayer::scaleX)
            .Public("scaleY", &ParallaxLayer::scaleY)
            .Public("offsetY", &ParallaxLayer::offsetY);
    }
};

class Parallax : public engine::Behaviour {
public:
    std::vector<ParallaxLayer> layers;
    float smoothing = 0.01f; // interpolation factor per frame, used clamped to [0, 1]
    // Bounds of the reference height; wide unless the level sets them.
    float minY = -1e6f, maxY = 1e6f;
    bool working = true;

    engine::Ref<engine::Object> player;
    engine::Ref<PlayerCharacter> playerChar;
    engine::Vec3 lastPlayer;
    engine::Ref<FollowTarget> camScript;

    void DisableParallax() { working = false; }
    void EnableParallax() { working = true; }

    void Start() override;
    void Update() override;

    static void Describe(engine::Fields<Parallax>& f);

private:
    void MoveLayer(engine::Object& layer, const ParallaxLayer& rates, float playerDx, float c) const;
};

} // namespace game
