#pragma once
// SceneLoadCommit: saves what the save store holds pending whenever a scene is loaded. Several
// setters make no save of their own (cut-scene and feedback flags, first starts, the selected
// skin); with this a killed game loses at most the current scene's. Data::CommitAtSceneLoads puts
// one on an object kept across loads.
#include "engine/core/Component.h"

namespace game {

class SceneLoadCommit : public engine::Behaviour {
public:
    void OnSceneLoaded(int buildIndex) override;
    static void Describe(engine::Fields<SceneLoadCommit>&) {}
};

} // namespace game
