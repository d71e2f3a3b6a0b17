#pragma once
// The canvases and layout groups of a world that are switched on: they join on enable and leave on
// disable, so the UI's frame never searches the scene for them. The lists come back in the orders
// the UI needs, re-sorted in place each time they are asked for (without allocating: the scene
// order of a few UI roots is cheap to compare, and a sorted list costs one comparison per entry).
#include "engine/core/World.h"

#include <vector>

namespace engine {

class Canvas;
class LayoutGroup;

class UiRegistry : public Service {
public:
    explicit UiRegistry(World& world) : world_(world) {}

    void Join(Canvas& c);
    void Leave(Canvas& c);
    void Join(LayoutGroup& g);
    void Leave(LayoutGroup& g);

    // By sorting order, hierarchy order among equals: the order canvases are drawn in.
    const std::vector<Canvas*>& CanvasesInDrawOrder();
    // In hierarchy order (a parent before its children).
    const std::vector<LayoutGroup*>& LayoutGroupsInHierarchyOrder();

private:
    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<LayoutGroup*> layoutGroups_;
};

} // namespace engine
