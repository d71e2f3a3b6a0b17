#pragma once
// A small level for the player's tests: ground with its top at y = 0 from x = -20 to 20 on the
// "Environment" layer, the "Player" template standing at (0, 0), and whatever else a test adds.
#include "TestWorld.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerInput.h"

#include <gtest/gtest.h>

#include <string>

namespace player_test {

inline std::string Ground(const char* name, float left, float right, float top, float depth = 1) {
    float cx = (left + right) / 2, cy = top - depth / 2;
    return std::string(R"({"name": ")") + name + R"(", "layer": 10, "position": [)" + std::to_string(cx) +
           ", " + std::to_string(cy) + R"(], "components": [{"type": "BoxCollider", "fields": {"size": [)" +
           std::to_string(right - left) + ", " + std::to_string(depth) + "]}}]}";
}

struct PlayerLevel {
    testing_support::TestWorld t;
    game::PlayerCharacter* pc = nullptr;
    game::PlayerInput* input = nullptr;
    engine::Rigidbody* body = nullptr;

    // `extra`: more objects of the scene, each a JSON object followed by a comma.
    explicit PlayerLevel(const std::string& extra = "", float x = 0, float y = 0) {
        t.AddScene(R"({"objects": [)" + extra + Ground("Ground", -20, 20, 0) +
                   R"(, {"template": "Player", "position": [)" + std::to_string(x) + ", " +
                   std::to_string(y) + "]}]}");
        engine::Object* o = t.world().Find("Player");
        EXPECT_NE(o, nullptr);
        if (!o) return;
        pc = o->GetComponent<game::PlayerCharacter>();
        input = o->GetComponent<game::PlayerInput>();
        body = o->GetComponent<engine::Rigidbody>();
    }

    engine::Vec3 position() const { return pc->transform().position(); }
    // Lets the character settle on the ground.
    void Settle() { t.FixedSteps(10); }
};

} // namespace player_test
