#pragma once
// ComponentList: the World's ordered lists of components (one per frame hook, and the components
// waiting for Start). Every component keeps its place in each list, so it leaves a list in
// constant time: its entry becomes a hole (null) that Compact closes later, keeping the order.
#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

namespace engine {

class ComponentList {
public:
    explicit ComponentList(ComponentListKind kind) : kind_(kind) {}

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Null where a component has left and Compact has not run since.
    Component* operator[](size_t i) const { return items_[i]; }
    bool Contains(const Component& c) const { return Place(c) >= 0; }

    void Add(Component& c) {
        Place(c) = int(items_.size());
        items_.push_back(&c);
    }
    void Remove(Component& c) {
        int& place = Place(c);
        if (place < 0) return;
        items_[size_t(place)] = nullptr;
        place = -1;
        ++holes_;
    }
    // Closes the holes, keeping the order; places change, so no walk over the list may be running.
    void Compact() {
        if (holes_ == 0) return;
        size_t out = 0;
        for (Component* c : items_) {
            if (!c) continue;
            Place(*c) = int(out);
            items_[out++] = c;
        }
        items_.resize(out);
        holes_ = 0;
    }
    // Keeps the holes few at a cost of constant amortised time per removal: drops the holes at the
    // end (a list emptied from its end needs nothing more) and compacts once holes are the majority.
    void Tidy() {
        while (!items_.empty() && !items_.back()) {
            items_.pop_back();
            --holes_;
        }
        if (holes_ > 32 && holes_ * 2 > items_.size()) Compact();
    }

private:
    int& Place(Component& c) const { return c.listPlace_[int(kind_)]; }
    int Place(const Component& c) const { return c.listPlace_[int(kind_)]; }

    ComponentListKind kind_;
    std::vector<Component*> items_;
    size_t holes_ = 0;
};

} // namespace engine
