#pragma once
// The canvases, canvas groups and layout groups of a world that are switched on: they join on
// enable and leave on disable, so the UI's frame never searches the scene for them. The lists come back in
// the orders the UI needs, re-sorted in place each time they are asked for (without allocating: the scene
// order of a few UI roots is cheap to compare, and a sorted list costs one comparison per entry).
#include "engine/core/World.h"

#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class LayoutGroup;
class Object;

class UiRegistry : public Service {
public:
    explicit UiRegistry(World& world) : world_(world) {}

    void Join(Canvas& c);
    void Leave(Canvas& c);
    void Join(CanvasGroup& g);
    void Leave(CanvasGroup& g);
    void Join(LayoutGroup& g);
    void Leave(LayoutGroup& g);

    // What the switched-on canvas groups over an object (on it and its ancestors, up to one that
    // ignores its parents) make of it. A widget asks every frame, so the walk up compares each
    // ancestor with the few groups listed here instead of looking through its components.
    float GroupAlpha(const Object& o) const;
    bool GroupsBlockRaycasts(const Object& o) const;
    bool GroupsInteractable(const Object& o) const;

    // By sorting order, hierarchy order among equals: the order canvases are drawn in.
    const std::vector<Canvas*>& CanvasesInDrawOrder();
    // In hierarchy order (a parent before its children).
    const std::vector<LayoutGroup*>& LayoutGroupsInHierarchyOrder();

private:
    World& world_;
    template <class Fn> void ForGroupsOver(const Object& o, Fn&& fn) const;

    std::vector<Canvas*> canvases_;
    std::vector<CanvasGroup*> canvasGroups_;
    std::vector<LayoutGroup*> layoutGroups_;
};

} // namespace engine
