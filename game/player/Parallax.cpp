/*
 * Turns the character's movement and one shared reference height into new positions for the
 * background layers. Start looks up the character and the camera's follower once; Update then
 * works from these references. Sideways motion builds up on each layer's current x, while the
 * height is computed afresh every time.
 */
#include "game/player/Parallax.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/player/FollowTarget.h"
#include "game/player/PlayerCharacter.h"

#include <algorithm>

namespace game {

BRIMBLE_COMPONENT(Parallax);

void Parallax::Describe(engine::Fields<Parallax>& f) {
    f.Public("layers", &Parallax::layers)
        .Public("smoothing", &Parallax::smoothing)
        .Public("minY", &Parallax::minY)
        .Public("maxY", &Parallax::maxY)
        .Private("working", &Parallax::working)
        .Private("player", &Parallax::player)
        .Private("playerChar", &Parallax::playerChar)
        .Private("lastPlayer", &Parallax::lastPlayer)
        .Private("camScript", &Parallax::camScript)
        .Method("DisableParallax", &Parallax::DisableParallax)
        .Method("EnableParallax", &Parallax::EnableParallax);
}

void Parallax::Start() {
    engine::Object* p = world().FindWithTag("Player");
    player.Reset(p);
    playerChar.Reset(p ? p->GetComponent<PlayerCharacter>() : nullptr);
    if (p) lastPlayer = p->transform().position();
    engine::Object* cam = world().FindWithTag("MainCamera");
    camScript.Reset(cam ? cam->GetComponent<FollowTarget>() : nullptr);
}

void Parallax::Update() {
    engine::Object* p = player.get();
    // These early returns leave lastPlayer as it was, so the next full update moves the layers by
    // the whole distance covered meanwhile.
    if (!working || !p) return;
    if (PlayerCharacter* c = playerChar.get(); c && c->IsDead()) return;

    engine::Vec3 now = p->transform().position();
    FollowTarget* cam = camScript.get();
    // while a peek flies the camera, the layers follow the view instead of the character
    float h = now.y;
    // PeekAt adds the rest offset's y to its point; taking it off again gives a height comparable
    // to the character's.
    if (cam && cam->peeking) h = cam->transform().position().y - cam->origOffset.y;
    float c = h + (cam ? cam->offset.y : 0);
    c = std::max(minY, std::min(c, maxY)); // never undefined, even with the bounds swapped
    for (const ParallaxLayer& l : layers)
        if (engine::Object* o = l.transf.get()) MoveLayer(*o, l, now.x - lastPlayer.x, c);
    lastPlayer = now;
}

void Parallax::MoveLayer(engine::Object& layer, const ParallaxLayer& rates, float playerDx, float c) const {
    engine::Vec3 at = layer.transform().position();
    // With smoothing 0.01, scaleX 5 and a step of 2 to the right, the layer moves 0.1 to the left.
    at.x = engine::Lerp(at.x, at.x - playerDx * rates.scaleX, engine::Clamp01(smoothing));
    at.y = c + rates.offsetY + c * rates.scaleY;
    layer.transform().SetPosition(at);
}

} // namespace game
