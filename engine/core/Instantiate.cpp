#include "engine/core/Instantiate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Original object or component → its copy: a list sorted once the structure stands (a hash map
// cost an allocation per entry, and a copy is made of a few objects).
class CopyMap {
public:
    void Reserve(size_t count) { pairs_.reserve(count); }
    void Add(const EngineObject* original, EngineObject* copy) { pairs_.emplace_back(original, copy); }
    void Seal() { std::sort(pairs_.begin(), pairs_.end()); }
    // The copy of original, or null when it was not copied.
    EngineObject* Find(const EngineObject* original) const {
        auto it =
            std::lower_bound(pairs_.begin(), pairs_.end(), original,
                             [](const auto& pair, const EngineObject* key) { return pair.first < key; });
        return it != pairs_.end() && it->first == original ? it->second : nullptr;
    }

private:
    std::vector<std::pair<const EngineObject*, EngineObject*>> pairs_;
};

struct ComponentPair {
    const Component* from;
    Component* to;
    const TypeInfo* info;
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
    map.Add(&src, &dst);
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
        map.Add(c.get(), copy);
        components.push_back({c.get(), copy, info});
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
        EngineObject* copy = map_.Find(target);
        return copy ? copy : target;
    }

private:
    const CopyMap& map_;
};

void CopyFields(const std::vector<ComponentPair>& components, const CopyMap& map) {
    const CopyRemap remap(map);
    std::string error;
    for (const ComponentPair& p : components) {
        const TypeInfo& info = *p.info;
        const void* from = ComponentRegistry::Self(*p.from);
        // the copy is of the same type, so its described part lies at the same offset (one registry
        // lookup fewer per component)
        const std::ptrdiff_t offset = static_cast<const char*>(from) - reinterpret_cast<const char*>(p.from);
        void* to = reinterpret_cast<char*>(p.to) + offset;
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
    components.reserve(8); // most copies are an object or two with a few components
    map.Reserve(8);
    CopyStructure(original, root, map, components);
    map.Seal();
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
