#pragma once
// Canvas: the root of a screen-space UI tree. Its scale follows the screen against a reference
// resolution, matching width, height or a blend of both (0 = width, 1 = height). It covers the
// screen when its object is at the origin; its object's position shifts it (in canvas units), so
// a screen that must persist is parked far away instead of being switched off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    float scaleFactor() const;
    void OnEnable() override; // the UI starts drawing and taking pointers
    void OnDisable() override;
    // The canvas's size in canvas units.
    Vec2 size() const;

    static void Describe(Fields<Canvas>& f);
};

// CanvasGroup: alpha, raycast blocking and interactability for a subtree; nested groups multiply
// alpha and any group that does not block raycasts or is not interactable wins. Only switched-on
// groups count: they are listed with the world's UiRegistry, which answers the queries.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool ignoreParentGroups = false;

    void OnEnable() override;
    void OnDisable() override;

    static float EffectiveAlpha(const Object& o);
    static bool BlocksRaycasts(const Object& o);
    static bool Interactable(const Object& o);

    static void Describe(Fields<CanvasGroup>& f);
};

} // namespace engine
