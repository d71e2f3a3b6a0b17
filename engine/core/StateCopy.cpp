#include "engine/core/StateCopy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <exception>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Source object or component → its match on the destination side (null: it has none).
using Matches = std::unordered_map<const EngineObject*, EngineObject*>;

// The n-th component of a type on the source is matched with the n-th of that type on the
// destination: an object's components keep their order.
void MatchComponents(const Object& src, Object& dst, Matches& matches) {
    std::unordered_map<std::type_index, size_t> seen;
    for (auto& c : src.components()) {
        const Component& component = *c;
        const std::type_index type = typeid(component);
        size_t wanted = seen[type]++;
        EngineObject* match = nullptr;
        for (auto& d : dst.components()) {
            const Component& candidate = *d;
            if (std::type_index(typeid(candidate)) == type && wanted-- == 0) {
                match = d.get();
                break;
            }
        }
        matches.emplace(c.get(), match);
    }
}

void MarkUnmatched(const Object& src, Matches& matches) {
    matches.emplace(&src, nullptr);
    for (auto& c : src.components()) matches.emplace(c.get(), nullptr);
    for (const Object* child : src.transform().children()) MarkUnmatched(*child, matches);
}

// Children are matched by name, the one at the same place first: a copy lists its children in the
// original's order, and the live side may have lost or gained some since.
void MatchHierarchy(const Object& src, Object& dst, Matches& matches) {
    matches.emplace(&src, &dst);
    MatchComponents(src, dst, matches);
    const auto& from = src.transform().children();
    const auto& to = dst.transform().children();
    std::vector<bool> taken(to.size(), false);
    for (size_t i = 0; i < from.size(); ++i) {
        Object* match = nullptr;
        if (i < to.size() && to[i]->name == from[i]->name) match = to[i];
        for (size_t j = 0; !match && j < to.size(); ++j)
            if (!taken[j] && to[j]->name == from[i]->name) match = to[j];
        if (!match) {
            MarkUnmatched(*from[i], matches);
            continue;
        }
        for (size_t j = 0; j < to.size(); ++j)
            if (to[j] == match) taken[j] = true;
        MatchHierarchy(*from[i], *match, matches);
    }
}

// The counterparts of references into the source's hierarchy. The matching is worked out on the
// first reference that points inside, so a component whose references all point elsewhere (or
// nowhere) matches nothing and allocates nothing.
class HierarchyRemap final : public RefRemap {
public:
    HierarchyRemap(const Object& source, Object& destination) : source_(source), destination_(destination) {}

    EngineObject* operator()(EngineObject* target) const override {
        if (!Inside(target)) return target;
        if (!matched_) {
            MatchHierarchy(source_, destination_, matches_);
            matched_ = true;
        }
        auto it = matches_.find(target);
        return it == matches_.end() ? target : it->second;
    }

private:
    bool Inside(EngineObject* target) const {
        for (const Object* o = ObjectOf(target); o; o = o->transform().parent())
            if (o == &source_) return true;
        return false;
    }

    const Object& source_;
    Object& destination_;
    mutable Matches matches_;
    mutable bool matched_ = false;
};

} // namespace

void CopyObjectState(Object& destination, const Object& source) {
    destination.tag = source.tag;
    destination.layer = source.layer;
    Transform& t = destination.transform();
    t.SetLocalPosition(source.transform().localPosition());
    t.SetLocalRotation(source.transform().localRotation());
    t.SetLocalScale(source.transform().localScale());
}

bool CopyComponentState(Component& destination, const Component& source, const FieldFilter& keep) {
    if (typeid(destination) != typeid(source)) return false;
    if (const TypeInfo* info = source.typeInfo()) {
        const HierarchyRemap remap(source.gameObject(), destination.gameObject());
        const void* from = ComponentRegistry::Self(source);
        void* to = ComponentRegistry::Self(destination);
        std::string error;
        for (const FieldInfo& f : info->fields)
            if (f.isPublic && !f.inherited && (!keep || keep(destination, f.name))) {
                // a field that cannot be read or written is left as it is; the others still go
                try {
                    CopyField(f, to, from, remap, error);
                } catch (const std::exception&) {
                }
            }
    }
    if (!keep || keep(destination, "enabled")) destination.SetEnabled(source.enabled());
    return true;
}

} // namespace engine
