#pragma once
// A small level for the enemies' tests: the player's ground (top at y = 0 from x = -20 to 20) with
// the character standing at a chosen spot, and enemies made from their templates.
#include "../player/PlayerFixture.h"
#include "engine/core/Transform.h"
#include "game/core/GlobalSettings.h"

#include <string>

namespace enemy_test {

// An instance of a template at (x, y) with the given fields of its root's component, e.g.
// Instance("Enemy", "W", -5, 0, "Enemy", R"("maxSpeed": 1)"); followed by a comma.
inline std::string Instance(const std::string& templ, const std::string& name, float x, float y,
                            const std::string& component = "", const std::string& fields = "") {
    std::string s = R"({"template": ")" + templ + R"(", "name": ")" + name + R"(", "position": [)" +
                    std::to_string(x) + ", " + std::to_string(y) + "]";
    if (!component.empty())
        s += R"(, "overrides": {".": {"fields": {")" + component + R"(": {)" + fields + "}}}}";
    return s + "},";
}

struct EnemyLevel : player_test::PlayerLevel {
    explicit EnemyLevel(const std::string& extra, float playerX = 15) : PlayerLevel(extra, playerX) {}

    template <class T> T* Get(const char* name) {
        engine::Object* o = t.world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<T>() : nullptr;
    }
    float X(const char* name) { return t.world().Find(name)->transform().position().x; }
    float Y(const char* name) { return t.world().Find(name)->transform().position().y; }
    game::GlobalSettings& settings() { return *game::GlobalSettings::inst(); }
    float clock() { return settings().timeModified; }
    // Runs until the world clock has moved on by `seconds`.
    void WorldSeconds(float seconds) {
        float until = clock() + seconds;
        while (clock() < until) t.FixedSteps(1);
    }
    // Puts the character at (x, y) at once, at rest.
    void PlaceCharacter(float x, float y) {
        pc->transform().SetPosition({x, y, 0});
        body->SetVelocity({0, 0});
    }
};

} // namespace enemy_test
