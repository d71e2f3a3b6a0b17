/*
 * Keeps three lists of raw pointers to the UI components that have joined and answers questions
 * from them. Group queries walk from an object up its ancestors and combine the groups found on
 * the way into an alpha or a yes or no. The ordered queries sort the member list itself and return
 * a reference to it. A component must leave before it is destroyed, or its pointer dangles here.
 */
#include "engine/ui/UiRegistry.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace engine {
namespace {

// Joining twice keeps one entry, so a single Leave is enough.
template <class T> void Add(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
// Erasing keeps the order of the rest, so a sorted list stays sorted; an absent item is ignored.
template <class T> void Drop(std::vector<T*>& list, T& item) {
    if (auto it = std::find(list.begin(), list.end(), &item); it != list.end()) list.erase(it);
}

// A stable insertion sort: the lists are short and nearly always sorted already.
template <class T, class Before> void SortInPlace(std::vector<T*>& list, Before&& before) {
    // An item moves left only while it is strictly before its neighbour, so equal items never
    // swap.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && before(*list[j], *list[j - 1]); --j) std::swap(list[j - 1], list[j]);
}

} // namespace

void UiRegistry::Join(Canvas& c) {
    Add(canvases_, c);
}
void UiRegistry::Leave(Canvas& c) {
    Drop(canvases_, c);
}
void UiRegistry::Join(CanvasGroup& g) {
    Add(canvasGroups_, g);
}
void UiRegistry::Leave(CanvasGroup& g) {
    Drop(canvasGroups_, g);
}
void UiRegistry::Join(LayoutGroup& g) {
    Add(layoutGroups_, g);
}
void UiRegistry::Leave(LayoutGroup& g) {
    Drop(layoutGroups_, g);
}

// Several groups may sit on one object, so the stop takes effect after all of them were visited. A
// group that ignores its parents still counts itself: alphas 0.5 on the child and 0.5 on the
// parent give 0.25, or 0.5 if the child's group ignores parents.
template <class Fn> void UiRegistry::ForGroupsOver(const Object& o, Fn&& fn) const {
    if (canvasGroups_.empty()) return;
    for (const Object* p = &o; p; p = p->transform().parent()) {
        bool stop = false;
        for (CanvasGroup* g : canvasGroups_) {
            if (&g->gameObject() != p) continue;
            fn(*g);
            stop |= g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

float UiRegistry::GroupAlpha(const Object& o) const {
    float a = 1;
    ForGroupsOver(o, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool UiRegistry::GroupsBlockRaycasts(const Object& o) const {
    bool blocks = true;
    ForGroupsOver(o, [&](const CanvasGroup& g) { blocks &= g.blocksRaycasts; });
    return blocks;
}

bool UiRegistry::GroupsInteractable(const Object& o) const {
    bool on = true;
    ForGroupsOver(o, [&](const CanvasGroup& g) { on &= g.interactable; });
    return on;
}

// The result is the live list: a canvas joining or leaving while a caller iterates over it
// invalidates the iteration.
const std::vector<Canvas*>& UiRegistry::CanvasesInDrawOrder() {
    SortInPlace(canvases_, [this](const Canvas& a, const Canvas& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return world_.ComesBefore(a.gameObject(), b.gameObject());
    });
    return canvases_;
}

const std::vector<LayoutGroup*>& UiRegistry::LayoutGroupsInHierarchyOrder() {
    SortInPlace(layoutGroups_, [this](const LayoutGroup& a, const LayoutGroup& b) {
        if (&a.gameObject() == &b.gameObject()) return false; // keeps component order
        return world_.ComesBefore(a.gameObject(), b.gameObject());
    });
    return layoutGroups_;
}

} // namespace engine
