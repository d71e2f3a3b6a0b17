/*
 * Looks the player up by tag at each call and hands the enemy to its PlayerCharacter. Without a
 * tagged object or that component, nothing happens.
 */
#include "game/enemies/StunReport.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/player/PlayerCharacter.h"

namespace game {

void ReportOvercome(engine::Object& enemy, bool shouldJump) {
    engine::Object* player = enemy.world().FindWithTag("Player");
    if (PlayerCharacter* c = player ? player->GetComponent<PlayerCharacter>() : nullptr)
        c->ShouldNOTDie(enemy, shouldJump);
}

} // namespace game
