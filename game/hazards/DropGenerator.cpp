/*
 * Drips copies of one parked master object at the generator's position, timed on the world clock.
 * Start obtains the master, hides the generator's own sprite and sets the first wait. Update then
 * spawns one drop when the start pause ends and further ones at intervals of at least frequency.
 * SpawnDrop asks for the master again each time, so it does not rely on Start having succeeded.
 */
#include "game/hazards/DropGenerator.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/WorldClock.h"
#include "game/hazards/DropBorn.h"

namespace game {

BRIMBLE_COMPONENT(DropGenerator);

namespace {
constexpr engine::Vec3 kMasterParking{1000, 1000, 0}; // out of sight, and never snapshotted
}

void DropGenerator::Describe(engine::Fields<DropGenerator>& f) {
    f.Public("frequency", &DropGenerator::frequency)
        .Public("startPause", &DropGenerator::startPause)
        .Public("dropBornMaster", &DropGenerator::dropBornMaster)
        .Private("currentTimeStart", &DropGenerator::currentTimeStart)
        .Private("doneStartPause", &DropGenerator::doneStartPause)
        .Method("PreInitDropBornMaster", &DropGenerator::PreInitDropBornMaster)
        .Method("SpawnDrop", &DropGenerator::SpawnDrop);
}

bool DropGenerator::PreInitDropBornMaster() {
    if (dropBornMaster) return true;
    // Generators share one master: the first to get here creates it under kMasterName, and later
    // ones find it by that name. Only when the search fails is the template loaded.
    if (engine::Object* found = world().Find(kMasterName)) {
        dropBornMaster.Reset(found);
        return true;
    }
    engine::Object* drop = engine::Resources::Load(kDropTemplate);
    if (!drop) {
        engine::Log::Info("DropGenerator on \"" + gameObject().path() + "\": no template \"" + kDropTemplate +
                          "\"; it drips nothing");
        return false;
    }
    engine::Object& master = engine::Instantiate(*drop, transform().position(), 0);
    master.name = kMasterName;
    master.transform().SetPosition(kMasterParking);
    dropBornMaster.Reset(&master);
    return true;
}

void DropGenerator::Start() {
    PreInitDropBornMaster();
    if (auto* marker = GetComponent<engine::SpriteRenderer>()) marker->SetEnabled(false);
    currentTimeStart = WorldClock::Now();
    // A random whole number of fixed steps lengthens the pause, so generators with equal settings
    // need not drip in the same frame.
    startPause += float(engine::Random::Global().Range(0, 3)) * engine::Time::fixedDeltaTime();
    // With a total pause of exactly 0 the first drop comes after a full frequency. A positive
    // pause ends with a drop of its own.
    doneStartPause = startPause == 0;
}

void DropGenerator::Update() {
    float now = WorldClock::Now();
    if (!doneStartPause) {
        if (now - currentTimeStart < startPause) return;
        doneStartPause = true;
        currentTimeStart = now;
        SpawnDrop();
    } else if (now - currentTimeStart >= frequency) {
        SpawnDrop();
        // Counts from this frame and not from the moment the drop was due, so lateness is not made
        // up and a long frame yields one drop, not several. With frequency 2 and the last drop at
        // 10, a frame at 12.1 spawns one and the next is due at 14.1.
        currentTimeStart = now;
    }
}

// The master itself is never started: only its copies form and fall.
void DropGenerator::SpawnDrop() {
    // Without a master, the search and the load are tried again at each spawn, and a missing
    // template is logged each time.
    if (!PreInitDropBornMaster()) return;
    engine::Object& drop = engine::Instantiate(*dropBornMaster, transform().position(), 0);
    drop.name = kDropName;
    // The copy hangs until this call starts its forming animation.
    if (DropBorn* born = drop.GetComponentInChildren<DropBorn>()) born->UnPause();
}

} // namespace game
