#pragma once
// Layout: LayoutElement gives preferred sizes; vertical and horizontal layout groups place their
// active children one after another from the top (or left), and can size themselves to fit.
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    float preferredWidth = -1;  // -1: the element's own width
    float preferredHeight = -1; // -1: the element's own height
    bool ignoreLayout = false;
    static void Describe(Fields<LayoutElement>& f);
};

class LayoutGroup : public Behaviour {
public:
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool childControlSize = false; // stretch children across the group (width for vertical groups)
    bool fitContent = false;       // the group's own size follows its children (for scroll content)
    // Places the children now.
    virtual void Apply() = 0;
    // The UI's event system applies the groups that are switched on.
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Fields<LayoutGroup>& f);
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    void Apply() override;
    static void Describe(Fields<VerticalLayoutGroup>& f);
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    void Apply() override;
    static void Describe(Fields<HorizontalLayoutGroup>& f);
};

} // namespace engine
