#pragma once
// SnapshotList: the objects a checkpoint is about to copy, in the order they were offered, with a
// set beside the list so that asking whether an object is already held does not walk the list (a
// level offers about a thousand objects, many of them twice: a carrot is a body and a carrot).
#include <cstddef>
#include <unordered_set>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class SnapshotList {
public:
    bool Contains(const engine::Object& o) const { return held_.contains(&o); }
    // Appends o unless it is held already.
    void Add(engine::Object& o) {
        if (held_.insert(&o).second) objects_.push_back(&o);
    }
    void Reserve(size_t count) {
        objects_.reserve(count);
        held_.reserve(count);
    }
    void Clear() {
        objects_.clear();
        held_.clear();
    }
    const std::vector<engine::Object*>& objects() const { return objects_; }

private:
    std::vector<engine::Object*> objects_;
    std::unordered_set<const engine::Object*> held_;
};

} // namespace game
