#pragma once
// Small components of test scenes:
//   - TestMoveObject moves its object to (2000, 2000, 0) when it starts, out of every view;
//   - TestStart reads the first star of record 0 when it starts, so the save store builds its
//     level cache before anything else asks;
//   - GetSceneNames only holds a list of scene names.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

class TestMoveObject : public engine::Behaviour {
public:
    void Start() override;
    static void Describe(engine::Fields<TestMoveObject>&) {}
};

class TestStart : public engine::Behaviour {
public:
    void Start() override;
    static void Describe(engine::Fields<TestStart>&) {}
};

class GetSceneNames : public engine::Component {
public:
    std::vector<std::string> scenes;
    static void Describe(engine::Fields<GetSceneNames>& f) { f.Public("scenes", &GetSceneNames::scenes); }
};

} // namespace game
