/*
 * Forwards a component's questions to its object, its world or the type registry; the first two
 * need object_ to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    // Unregistered types count as well, since their mask is All.
    if (hookMask_ & (hooks::TriggerStay | hooks::CollisionStay)) ++detail::g_stayHearersRemoved;
}

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}
const std::string& Component::name() const {
    return object_->name;
}

void Component::SetEnabled(bool on) {
    object_->world().SetComponentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const {
    // The component's own switch is not enough: its object must be active too.
    return enabled_ && object_->activeInHierarchy() && !object_->staged() && !destroyDelivered_;
}

const TypeInfo* Component::typeInfo() const {
    return ComponentRegistry::InfoOf(*this);
}

Component* Component::AddSameTypeTo(Object& o) const {
    auto c = ComponentRegistry::CreateSameType(*this);
    if (!c) return nullptr;
    // Taken before the move, which leaves c empty.
    Component* raw = c.get();
    o.Attach(std::move(c));
    return raw;
}

} // namespace engine
