/*
 * Keeps the one installed source of the world speed and ties listeners to it. Follow applies the
 * current speed, then connects, and later speeds arrive through that connection. Calls into a
 * listener's functions go through Guarded, so an exception is logged instead of reaching the
 * caller.
 */
#include "engine/core/SpeedListener.h"

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

#include <exception>

namespace engine {
namespace {
WorldSpeedSource& Source() {
    static WorldSpeedSource source;
    return source;
}
} // namespace

void SetWorldSpeedSource(WorldSpeedSource source) {
    Source() = source;
}

const WorldSpeedSource& GetWorldSpeedSource() {
    return Source();
}

void SpeedListener::Follow(const Component& owner, Apply apply, Apply onChange) {
    Stop();
    owner_ = &owner;
    apply_ = std::move(apply);
    const WorldSpeedSource& source = Source();
    // apply_ is already stored here, so Reapply can still work if a source appears later.
    if (!source.current || !source.connect) return;
    std::optional<float> speed = source.current();
    if (!speed) return;
    Guarded(apply_, *speed);
    // The lambda holds this. connection_ is the last member and so destroyed first, which ends the
    // calls before apply_ goes.
    connection_ = source.connect([this, onChange = std::move(onChange)](float s) { Guarded(onChange, s); });
}

void SpeedListener::Reapply() {
    if (!apply_ || !Source().current) return;
    if (std::optional<float> speed = Source().current()) Guarded(apply_, *speed);
}

void SpeedListener::Guarded(const Apply& fn, float speed) const {
    auto where = [&] {
        std::string type = owner_->typeInfo() ? owner_->typeInfo()->name : "a component";
        return type + " on \"" + owner_->gameObject().path() + "\" applying the world speed " +
               ToJson(Value(speed)) + ": ";
    };
    try {
        fn(speed);
    } catch (const std::exception& e) {
        Log::Exception(where() + e.what());
    } catch (...) {
        Log::Exception(where() + "unknown exception");
    }
}

} // namespace engine
