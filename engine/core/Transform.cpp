/*
 * Places objects in a 2D hierarchy: x and y go through rotation and scale, while z only adds up.
 * World values are not cached; they are worked out by walking up the parents. The setters end in
 * Touch, which stamps a new version and, when this transform or one below it is watched, puts it
 * on the shared change list. SetParent moves the object between child lists and carries its watch
 * counts along.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {

// One counter serves all transforms, so versions of different transforms can be compared: the
// higher one changed later.
uint64_t g_transformVersion = 0;

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0; // x' = a x + c y + tx; y' = b x + d y + ty

    // Scales first, then rotates, then moves. With 90 degrees and scale (2, 1), the point (1, 0)
    // becomes (0, 2) before the position is added.
    static Affine Local(const Vec3& p, float rotDeg, const Vec3& s) {
        float r = rotDeg * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
    }
    // The product applies o first and this second, so a parent stands to the left of its child.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,
                b * o.a + d * o.b,
                a * o.c + c * o.d,
                b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty,
                z + o.z};
    }
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + z}; }
    Vec3 ApplyInverse(Vec3 p) const {
        float det = a * d - b * c;
        // A scale of 0 on x or y flattens the matrix and cannot be undone; x and y become 0
        // instead of a division by zero.
        if (std::fabs(det) < 1e-12f) return {0, 0, p.z - z};
        float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det, p.z - z};
    }
};

Affine WorldMatrix(const Transform& t) {
    Affine m = Affine::Local(t.localPosition(), t.localRotation(), t.localScale());
    for (Object* p = t.parent(); p; p = p->transform().parent())
        m = Affine::Local(p->transform().localPosition(), p->transform().localRotation(),
                          p->transform().localScale()) *
            m;
    return m;
}

Affine ParentMatrix(const Transform& t) {
    return t.parent() ? WorldMatrix(t.parent()->transform()) : Affine{};
}

} // namespace

Transform::~Transform() {
    // The list holds plain pointers, so an entry left behind would dangle.
    if (listed_) std::erase(changes_->list, this);
    // its ancestors outlive it (a subtree is deleted from the leaves up): they stop counting it
    if (watchedBelow_ > 0 && parent_) parent_->transform().AddWatchedBelow(-watchedBelow_, nullptr);
}

void Transform::Touch() {
    version_ = ++g_transformVersion;
    NoteChange();
}

void Transform::NoteChange() {
    if (watchedBelow_ == 0) return;
    changed_ = true;
    // However often it changes, a listed transform has one entry.
    if (!listed_) {
        listed_ = true;
        changes_->list.push_back(this);
    }
}

// Adds n here and on every ancestor, because moving an ancestor moves the watched transform too. A
// null changes leaves the list pointers as they are.
void Transform::AddWatchedBelow(int n, TransformChanges* changes) {
    for (Transform* t = this; t; t = t->parent_ ? &t->parent_->transform() : nullptr) {
        t->watchedBelow_ = std::max(0, t->watchedBelow_ + n);
        if (changes) t->changes_ = changes;
    }
}

void Transform::Watch(TransformChanges& changes) {
    ++watches_;
    AddWatchedBelow(1, &changes);
}

void Transform::Unwatch() {
    // Without a watch of its own nothing is subtracted; otherwise the ancestors would lose counts
    // that belong to other transforms.
    if (watches_ == 0) return;
    --watches_;
    AddWatchedBelow(-1, nullptr);
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return ParentMatrix(*this).Apply(localPosition_);
}

// A plain sum, not wrapped at 360: 270 under a parent at 180 gives 450.
float Transform::rotation() const {
    float r = localRotation_;
    for (Object* p = parent_; p; p = p->transform().parent_) r += p->transform().localRotation_;
    return r;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Object* p = parent_; p; p = p->transform().parent_) s = Vec3::Scale(s, p->transform().localScale_);
    return s;
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? ParentMatrix(*this).ApplyInverse(p) : p;
    Touch();
}

void Transform::SetRotation(float degrees) {
    localRotation_ = degrees - (parent_ ? parent_->transform().rotation() : 0.0f);
    Touch();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return WorldMatrix(*this).Apply(local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return WorldMatrix(*this).ApplyInverse(world);
}

Object* Transform::root() const {
    Object* o = owner_;
    while (o->transform().parent_) o = o->transform().parent_;
    return o;
}

// The walk starts at the owner, so an object counts as its own child. SetParent relies on this to
// refuse an object as its own parent.
bool Transform::IsChildOf(const Object& ancestor) const {
    for (const Object* o = owner_; o; o = o->transform().parent_)
        if (o == &ancestor) return true;
    return false;
}

Object* Transform::GetChild(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

// Takes one name per slash and the first child that bears it, without going back to try a later
// namesake. An empty path, or one ending in a slash, gives null.
Object* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Object* next = nullptr;
        for (Object* c : at->children_)
            if (c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return next;
        at = &next->transform();
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->transform().children_ : owner_->world().roots();
    auto it = std::find(list.begin(), list.end(), owner_);
    return it == list.end() ? -1 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->transform().children_ : owner_->world().roots_;
    auto it = std::find(list.begin(), list.end(), owner_);
    if (it == list.end()) return;
    list.erase(it);
    // The object is already out of the list, so the size is the last valid place: among 3
    // siblings, index 5 becomes 2.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, owner_);
}

void Transform::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->transform().IsChildOf(*owner_)) return; // would make a cycle
    // Read before parent_ changes, since afterwards these would be worked out through the new
    // parent.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    World& w = owner_->world();

    auto& oldList = parent_ ? parent_->transform().children_ : w.roots_;
    // A staged object without a parent is not among the roots, so there is nothing to erase.
    if (!owner_->staged() || parent_) std::erase(oldList, owner_);
    // the watches below move with the subtree to the new ancestors
    if (watchedBelow_ > 0 && parent_) parent_->transform().AddWatchedBelow(-watchedBelow_, nullptr);
    parent_ = parent;
    if (watchedBelow_ > 0 && parent_) parent_->transform().AddWatchedBelow(watchedBelow_, changes_);
    if (parent)
        parent->transform().children_.push_back(owner_);
    else if (!owner_->staged())
        w.roots_.push_back(owner_);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->transform().lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent scale of 4 gives local 0.5; under a parent scale near 0 the
        // world scale is kept undivided.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Needed even when the local values stay, because the new parent changes the world placement.
    Touch();
    // a staged child joining a live parent, or the reverse, follows its new parent's state
    w.OnReparented(*owner_);
}

uint64_t Transform::latestVersion() {
    return g_transformVersion;
}

// A parent's change does not touch this version, so the newest in the chain counts: own 5 under a
// parent at 9 gives 9.
uint64_t Transform::VersionWithAncestors() const {
    uint64_t v = version_;
    for (Object* p = parent_; p; p = p->transform().parent_) v = std::max(v, p->transform().version_);
    return v;
}

} // namespace engine
