#include "engine/core/Instantiate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Original object or component → its copy.
using CopyMap = std::unordered_map<const EngineObject*, const EngineObject*>;

struct ComponentPair {
    const Component* from;
    Component* to;
};

// Objects and components first, so that every reference inside the copy has a target once fields
// are copied.
void CopyStructure(const Object& src, Object& dst, CopyMap& map, std::vector<ComponentPair>& components) {
    dst.tag = src.tag;
    dst.layer = src.layer;
    dst.SetActive(src.activeSelf());
    Transform& t = dst.transform();
    t.SetLocalPosition(src.transform().localPosition());
    t.SetLocalRotation(src.transform().localRotation());
    t.SetLocalScale(src.transform().localScale());
    map.emplace(&src, &dst);
    for (auto& c : src.components()) {
        const TypeInfo* info = c->typeInfo();
        if (!info) {
            Log::Error("Instantiate \"" + src.path() +
                           "\": a component of an unregistered type is not copied",
                       &src);
            continue;
        }
        Component* copy = dst.AddComponent(info->name);
        copy->SetEnabled(c->enabled());
        map.emplace(c.get(), copy);
        components.push_back({c.get(), copy});
    }
    // by index and count: copying into the original's own hierarchy must not visit the copy
    const auto& children = src.transform().children();
    for (size_t i = 0, n = children.size(); i < n; ++i)
        CopyStructure(*children[i], dst.world().CreateObject(children[i]->name, &dst), map, components);
}

// References to the original or below it point at the copy's counterparts.
class CopyRemap final : public RefRemap {
public:
    explicit CopyRemap(const CopyMap& map) : map_(map) {}
    EngineObject* operator()(EngineObject* target) const override {
        auto it = map_.find(target);
        return it == map_.end() ? target : const_cast<EngineObject*>(it->second);
    }

private:
    const CopyMap& map_;
};

void CopyFields(const std::vector<ComponentPair>& components, const CopyMap& map) {
    const CopyRemap remap(map);
    std::string error;
    for (const ComponentPair& p : components) {
        const TypeInfo& info = *p.from->typeInfo();
        const void* from = ComponentRegistry::Self(*p.from);
        void* to = ComponentRegistry::Self(*p.to);
        for (const FieldInfo& f : info.fields)
            if (!CopyField(f, to, from, remap, error))
                Log::Error("Instantiate \"" + p.to->gameObject().path() + "\" component \"" + info.name +
                               "\" field \"" + f.name + "\": " + error,
                           &p.to->gameObject());
    }
}

// keep: the copy is kept across loads when the original is (for copies that become roots).
Object& Clone(const Object& original, Object* stagedParent, bool keep) {
    World& world = original.world();
    Object& root =
        stagedParent ? world.CreateObject(original.name, stagedParent) : world.CreateStaged(original.name);
    CopyMap map;
    std::vector<ComponentPair> components;
    CopyStructure(original, root, map, components);
    CopyFields(components, map);
    if (keep && original.keptAcrossLoads()) root.KeepAcrossLoads();
    return root;
}

} // namespace

Object& CloneStaged(const Object& original, Object* stagedParent) {
    if (stagedParent && !stagedParent->staged())
        stagedParent = nullptr; // a live parent would wake the copy early
    return Clone(original, stagedParent, stagedParent == nullptr);
}

Object& Instantiate(const Object& original, Vec3 position, float rotation, Object* parent) {
    Object& copy = Clone(original, nullptr, parent == nullptr);
    Transform& t = copy.transform();
    if (parent) {
        t.SetLocalPosition(parent->transform().InverseTransformPoint(position));
        t.SetLocalRotation(rotation - parent->transform().rotation());
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
    }
    if (parent && parent->staged())
        t.SetParent(parent, false);
    else
        copy.world().Commit(copy, parent);
    return copy;
}

Object& Instantiate(const Object& original) {
    return Instantiate(original, original.transform().position(), original.transform().rotation());
}

} // namespace engine
