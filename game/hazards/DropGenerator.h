#pragma once
// DropGenerator: a dripping spot of a ceiling. After `startPause` (plus a random 0 to 2 physics
// steps, so that generators placed together do not drip in unison) and then every `frequency`
// seconds of the world clock it copies the scene's master drop to its own position and starts the
// copy's forming. The master, "DropBornMaster", is one per scene, shared by every generator:
// the first generator makes it from the template "DropBorn" and parks it out of sight. The
// generator's own sprite only marks the spot in the editor and is hidden when play starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class DropGenerator : public engine::Behaviour {
public:
    static constexpr const char* kMasterName = "DropBornMaster";
    static constexpr const char* kDropTemplate = "DropBorn";
    static constexpr const char* kDropName = "DropBorn"; // the copies, so that none is taken for the master

    float frequency = 3;  // world-clock seconds between two drops
    float startPause = 1; // world-clock seconds before the first drop
    engine::Ref<engine::Object> dropBornMaster;

    // Finds the scene's master drop, or makes it; false when the template cannot be made (logged).
    bool PreInitDropBornMaster();
    void SpawnDrop();

    static void Describe(engine::Fields<DropGenerator>& f);

    void Start() override;
    void Update() override;

private:
    float currentTimeStart = 0; // world-clock time of the last drop, or of the start
    bool doneStartPause = false;
};

} // namespace game
