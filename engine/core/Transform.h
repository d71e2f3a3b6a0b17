#pragma once
// Transform: an object's place in the hierarchy and the world. Rotation is about z, in degrees.
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Object;
class Transform;

// What a watcher of transforms (the physics world) is told: the transforms that moved, were
// re-parented or whose object changed layer, with something watched at or below them. Each is
// listed once until the watcher takes it off with Transform::Take.
struct TransformChanges {
    std::vector<Transform*> list;
};

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    float rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(float degrees);
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Object* parent() const { return parent_; }
    Object* root() const;
    // Re-parents (null: to the scene root). worldPositionStays keeps the world position, rotation, scale.
    void SetParent(Object* parent, bool worldPositionStays = true);
    bool IsChildOf(const Object& ancestor) const;

    int childCount() const { return int(children_.size()); }
    Object* GetChild(int index) const;
    const std::vector<Object*>& children() const { return children_; }
    // A descendant by path relative to this ("Holder/Baloon"), or null.
    Object* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Increases whenever this transform or an ancestor moves; physics uses it to teleport bodies.
    uint64_t version() const { return parent_ ? VersionWithAncestors() : version_; }
    // The newest version handed out to any transform: while it stays the same, nothing moved.
    static uint64_t latestVersion();

    // Something follows this object's placement and layer (counted: watch once per follower).
    // A change of it, or a move of an ancestor, lists this or the ancestor in `changes`, so that
    // the watcher looks only at what changed; the ancestors of watched transforms all share one
    // list.
    void Watch(TransformChanges& changes);
    void Unwatch();
    bool watched() const { return watches_ > 0; }
    // Whether a watched transform is at or below this one: a taker walks only those children.
    bool watchedBelow() const { return watchedBelow_ > 0; }
    // Whether something watched is below this one, not only here.
    bool watchedInChildren() const { return watchedBelow_ > watches_; }
    // A change listed and not yet taken.
    bool changed() const { return changed_; }
    // The watcher takes the transform off its list: whether it had a change to look at (one the
    // watcher did not Forget). Its next change lists it again.
    bool Take() {
        listed_ = false;
        return std::exchange(changed_, false);
    }
    // The watcher made the change itself (physics writing a body's pose back): nothing to look at.
    void Forget() { changed_ = false; }

private:
    friend class World;
    friend class Object;
    friend class ObjectLayer;
    void Touch();
    // The object's layer changed: listed as a change, though nothing moved.
    void NoteChange();
    void AddWatchedBelow(int n, TransformChanges* changes);
    uint64_t VersionWithAncestors() const;

    Object* owner_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    int watches_ = 0;
    int watchedBelow_ = 0; // watches at or below
    bool listed_ = false;  // in changes_->list
    bool changed_ = false; // with a change to look at
    TransformChanges* changes_ = nullptr;
};

} // namespace engine
