/*
 * Validates a secret ingredient when it starts, places its glow and removes it if the save data
 * has it as collected. An ingredient that stays logs the clock's time and, early in a run, looks
 * for another with the same ID. Bad level data ends in an IngredientException.
 */
#include "game/progress/SecretIngredient.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/save/Data.h"

#include <charconv>
#include <vector>

namespace game {

BRIMBLE_COMPONENT(SecretIngredient);

void SecretIngredient::Describe(engine::Fields<SecretIngredient>& f) {
    f.Public("ID", &SecretIngredient::ID)
        .Public("sound", &SecretIngredient::sound)
        .Public("showGlow", &SecretIngredient::showGlow);
}

void SecretIngredient::Start() {
    // The default ID of 0 fails here too, so an ingredient whose ID was never set is reported.
    if (ID < 1 || ID > 3) {
        engine::DebugBreak();
        throw IngredientException("Wrong ID on object:" + gameObject().name);
    }
    // Placed before the collected test, so the glow appears even when the ingredient then removes
    // itself. A glow that fails to load is skipped.
    if (showGlow)
        if (const engine::Object* glow = engine::Resources::Load("SecretIngredientGlow"))
            engine::Instantiate(*glow, transform().position(), transform().rotation());
    int level = engine::SceneManager::GetActiveSceneBuildIndex();
    if (Data::IsLevelInBuild(level) && Data::GetSecretIngredientStatus(level, ID)) {
        world().Destroy(gameObject());
        return;
    }
    const engine::Clock& clock = world().clock();
    char digits[32];
    auto written = std::to_chars(digits, digits + sizeof digits, clock.time); // shortest form: "0", "12.5"
    // to_chars adds no terminating zero, so the string is built from the range it wrote.
    engine::Log::Info("Time:" + std::string(digits, written.ptr));
    // Only in the run's first frame, when the level is the first scene: a level author starts the
    // level being checked directly, and a level reached later in a run is not checked again.
    if (clock.frameCount <= 1) CheckForDuplicates();
}

// Each ingredient that gets this far compares itself with the others. With IDs 1, 2 and 2, the
// first passes and either of the other two throws. Tagged objects without the component are
// ignored.
void SecretIngredient::CheckForDuplicates() const {
    std::vector<engine::Object*> tagged;
    world().FindObjectsWithTag(ingredientTag, tagged);
    for (engine::Object* other : tagged) {
        if (other == &gameObject()) continue;
        const auto* ingredient = other->GetComponent<SecretIngredient>();
        if (!ingredient || ingredient->ID != ID) continue;
        engine::DebugBreak();
        throw IngredientException("Object:" + other->name +
                                  " has the same ingredient ID as this one:" + gameObject().name);
    }
}

} // namespace game
