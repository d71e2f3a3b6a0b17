#include "engine/core/StateCopy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Source object or component → its match on the destination side (null: it has none), sorted by
// source once complete.
using Matches = std::vector<std::pair<const EngineObject*, EngineObject*>>;

// The lists a matching works in. They are kept from one state copy to the next, so that a restore
// allocates nothing once the first copies have sized them; a copy begun while another one holds
// them (from a setter) makes its own.
struct MatchLists {
    Matches matches;
    std::vector<char> taken; // per level of the hierarchy, a stack of the children already matched
    bool busy = false;
};

MatchLists& SharedLists() {
    static MatchLists lists;
    return lists;
}

// The n-th component of a type on the source is matched with the n-th of that type on the
// destination: an object's components keep their order.
void MatchComponents(const Object& src, Object& dst, Matches& matches) {
    const auto& from = src.components();
    for (size_t i = 0; i < from.size(); ++i) {
        const Component& component = *from[i];
        const std::type_info& type = typeid(component);
        size_t wanted = 0;
        // through references: clang warns of a typeid of a dereferenced pointer
        for (size_t k = 0; k < i; ++k) {
            const Component& earlier = *from[k];
            if (typeid(earlier) == type) ++wanted;
        }
        EngineObject* match = nullptr;
        for (auto& d : dst.components()) {
            const Component& candidate = *d;
            if (typeid(candidate) == type && wanted-- == 0) {
                match = d.get();
                break;
            }
        }
        matches.emplace_back(from[i].get(), match);
    }
}

void MarkUnmatched(const Object& src, Matches& matches) {
    matches.emplace_back(&src, nullptr);
    for (auto& c : src.components()) matches.emplace_back(c.get(), nullptr);
    for (const Object* child : src.transform().children()) MarkUnmatched(*child, matches);
}

// Children are matched by name, the one at the same place first: a copy lists its children in the
// original's order, and the live side may have lost or gained some since.
void MatchHierarchy(const Object& src, Object& dst, MatchLists& lists) {
    lists.matches.emplace_back(&src, &dst);
    MatchComponents(src, dst, lists.matches);
    const auto& from = src.transform().children();
    const auto& to = dst.transform().children();
    const size_t taken = lists.taken.size(); // this level's flags; deeper levels stack above them
    lists.taken.resize(taken + to.size(), 0);
    for (size_t i = 0; i < from.size(); ++i) {
        Object* match = nullptr;
        if (i < to.size() && to[i]->name == from[i]->name) match = to[i];
        for (size_t j = 0; !match && j < to.size(); ++j)
            if (!lists.taken[taken + j] && to[j]->name == from[i]->name) match = to[j];
        if (!match) {
            MarkUnmatched(*from[i], lists.matches);
            continue;
        }
        for (size_t j = 0; j < to.size(); ++j)
            if (to[j] == match) lists.taken[taken + j] = 1;
        MatchHierarchy(*from[i], *match, lists);
    }
    lists.taken.resize(taken);
}

// The counterparts of references into the source's hierarchy. The matching is worked out on the
// first reference that points inside, so a component whose references all point elsewhere (or
// nowhere) matches nothing.
class HierarchyRemap final : public RefRemap {
public:
    HierarchyRemap(const Object& source, Object& destination) : source_(source), destination_(destination) {}
    HierarchyRemap(const HierarchyRemap&) = delete;
    HierarchyRemap& operator=(const HierarchyRemap&) = delete;
    ~HierarchyRemap() {
        if (lists_ == &SharedLists()) lists_->busy = false;
    }

    EngineObject* operator()(EngineObject* target) const override {
        if (!Inside(target)) return target;
        if (!lists_) Match();
        const Matches& m = lists_->matches;
        auto it = std::lower_bound(m.begin(), m.end(), target, [](const auto& pair, const EngineObject* key) {
            return pair.first < key;
        });
        return it != m.end() && it->first == target ? it->second : target;
    }

private:
    bool Inside(EngineObject* target) const {
        for (const Object* o = ObjectOf(target); o; o = o->transform().parent())
            if (o == &source_) return true;
        return false;
    }
    void Match() const {
        MatchLists& shared = SharedLists();
        if (shared.busy) {
            own_ = std::make_unique<MatchLists>();
            lists_ = own_.get();
        } else {
            shared.busy = true;
            lists_ = &shared;
        }
        lists_->matches.clear();
        MatchHierarchy(source_, destination_, *lists_);
        // an object is visited once, so each source appears once
        std::sort(lists_->matches.begin(), lists_->matches.end());
    }

    const Object& source_;
    Object& destination_;
    mutable MatchLists* lists_ = nullptr;
    mutable std::unique_ptr<MatchLists> own_;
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
