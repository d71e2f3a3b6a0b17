/*
 * Drives the UI through a World without opening a window: placement, canvas scaling, pointer
 * input, fills, layout, scrolling, event bindings and drawing. Most tests use UiFixture, which
 * supplies a canvas on a 1280x720 screen, where one canvas unit is one pixel and y points up.
 * Widgets are placed on it, the EventSystem service is fed clicks, drags or layout passes, and the
 * resulting rectangles, values and listener calls are compared. Picture adds a software renderer,
 * so a test can check that what is drawn at a point agrees with what a pointer hits there.
 */
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRenderer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// gtest builds a new fixture for each test, so the world and its objects start fresh. The Screen
// setting is static and outlives the fixture, which is why TearDown puts it back after a test has
// changed it.
struct UiFixture : ::testing::Test {
    World world;
    // Belongs to `world`; the fixture keeps just a pointer to it.
    Object* canvas = nullptr;
    void SetUp() override {
        Screen::Set({1280, 720, 96});
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    void TearDown() override { Screen::Set({1280, 720, 96}); }

    // Puts a widget at a plain rectangle measured from its parent's bottom-left corner; a null
    // parent means the fixture's canvas. With both anchors on one point, sizeDelta is the size
    // itself, and a pivot of {0, 0} makes anchoredPosition the bottom-left corner. So {100, 100,
    // 200, 80} covers x 100 to 300 and y 100 to 180.
    Object& Widget(const char* name, Object* parent, Rect placement) {
        Object& o = world.CreateObject(name, parent ? parent : canvas);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {placement.x, placement.y};
        rt.sizeDelta = {placement.width, placement.height};
        return o;
    }
};

// Allows a small rounding error, as anchors and scale factors go through float arithmetic.
void ExpectRect(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.width, b.width, 1e-3);
    EXPECT_NEAR(a.height, b.height, 1e-3);
}

} // namespace

// Size is the span between the anchors plus sizeDelta; the pivot then decides which point of the
// rectangle sits at the anchor plus anchoredPosition. Top-right: 1280 - 10 - 200 = 1070 and 720 -
// 10 - 100 = 610. Stretched: the width is 1280 - 40 = 1240, centred on 640, so x is 20.
TEST_F(UiFixture, AnchorsAndPivotsPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right with pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         {1070, 610, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object& o = world.CreateObject(c.name, canvas);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        ExpectRect(rt.CanvasRect(), c.expected);
    }
}

// The scale compares the screen with 1280x720: a match of 0 takes the width ratio, 2048 / 1280 =
// 1.6, and 1 the height ratio, 1536 / 720 = 2.1333. In the first two cases both ratios are equal,
// so 0.5 gives the same number. The third screen value does not enter the result.
TEST_F(UiFixture, CanvasScalesToTheScreen) {
    struct Case {
        ScreenSize screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720, 96}, 0.5f, 1},
        {{2560, 1440, 96}, 0.5f, 2},
        {{2048, 1536, 264}, 0, 1.6f},
        {{2048, 1536, 264}, 1, 2.1333333f},
    };
    for (auto& c : cases) {
        Screen::Set(c.screen);
        auto* cv = canvas->GetComponent<Canvas>();
        cv->matchWidthOrHeight = c.match;
        // Read straight after the screen and match change, with no frame stepped, so the factor
        // has to follow both at once.
        EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-4);
        Object& child = Widget("w", nullptr, {10, 10, 100, 100});
        // Canvas units times the scale give pixels: at 1.6, {10, 10, 100, 100} becomes {16, 16,
        // 160, 160}.
        ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(),
                   {10 * c.scale, 10 * c.scale, 100 * c.scale, 100 * c.scale});
        world.DestroyImmediate(child);
    }
}

// One running count is carried through the whole test, so each expectation builds on the clicks
// before it; a step added in the middle shifts the numbers after it.
TEST_F(UiFixture, ClicksGoToTheTopmostGraphicAndABlockingPanelStopsThem) {
    int clicks = 0;
    Object& button = Widget("button", nullptr, {100, 100, 200, 80});
    button.AddComponent<Image>();
    button.AddComponent<Button>().onClick.AddListener([&](const Value&) { ++clicks; });
    // It covers the whole button, so clicks on the button land on the label first.
    Object& label = Widget("label", &button, {0, 0, 200, 80}); // a child graphic: the click bubbles up
    label.AddComponent<Text>().text = "Play";

    auto& es = world.GetService<EventSystem>();
    es.Click({150, 120});
    EXPECT_EQ(clicks, 1);
    es.Click({50, 50}); // beside it
    EXPECT_EQ(clicks, 1);

    // released elsewhere: no click
    es.PointerDown(0, {150, 120});
    es.PointerUp(0, {900, 600});
    EXPECT_EQ(clicks, 1);

    // a full-screen panel on a canvas above blocks everything below
    Object& panel = world.CreateObject("panel");
    // Created without a parent, so it is a root canvas of its own that fills the screen. Order 10
    // puts it above the fixture's canvas.
    panel.AddComponent<Canvas>().sortingOrder = 10;
    panel.AddComponent<RectTransform>();
    // Half transparent, yet it still stops the click: blocking does not depend on being opaque.
    panel.AddComponent<Image>().color = {0, 0, 0, 0.5f};
    es.Click({150, 120});
    EXPECT_EQ(clicks, 1);
    // No widget lies at (5, 5), so the panel alone accounts for the hit.
    EXPECT_TRUE(es.IsPointerOverUI({5, 5}));

    // a parked panel is out of reach
    panel.transform().SetPosition({40000, -40000, 0});
    es.Click({150, 120});
    EXPECT_EQ(clicks, 2);
    // Back over the button, so that the next click gets through because of the group and not
    // because of the position.
    panel.transform().SetPosition({0, 0, 0});

    // …unless its group lets raycasts through
    panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
    es.Click({150, 120});
    EXPECT_EQ(clicks, 3);

    // a group that is not interactable switches the button off
    button.AddComponent<CanvasGroup>().interactable = false;
    es.Click({150, 120});
    EXPECT_EQ(clicks, 3);
}

// The leaf has no group of its own and takes its alpha from its ancestors: 0.5 * 0.5 = 0.25. With
// ignoreParentGroups set, the walk upwards ends at the inner group, and the outer 0.5 no longer
// counts.
TEST_F(UiFixture, NestedCanvasGroupsMultiplyAlpha) {
    Object& outer = Widget("outer", nullptr, {0, 0, 10, 10});
    Object& inner = Widget("inner", &outer, {0, 0, 10, 10});
    Object& leaf = Widget("leaf", &inner, {0, 0, 10, 10});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& g = inner.AddComponent<CanvasGroup>();
    g.alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    g.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
}

TEST_F(UiFixture, FillAmountsCutTheImage) {
    Object& o = Widget("bar", nullptr, {0, 0, 200, 100});
    auto& img = o.AddComponent<Image>();
    Rect r{0, 0, 200, 100};
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect expected;
    };
    // Origin 0 fills from the left or the bottom, 1 from the right or the top: a quarter of 200 is
    // 50, so from the right x starts at 150. An amount of 1.5 is held at a full image, and
    // FillMethod::None ignores the amount.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}},
        {FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}},
        {FillMethod::Vertical, 0, 0.5f, {0, 0, 200, 50}},
        {FillMethod::Vertical, 1, 0.5f, {0, 50, 200, 50}},
        {FillMethod::Horizontal, 0, 1.5f, {0, 0, 200, 100}},
        {FillMethod::None, 0, 0.1f, {0, 0, 200, 100}},
    };
    for (auto& c : cases) {
        // One image serves all the cases, so method, origin and amount are all set again on each
        // pass.
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        ExpectRect(img.FilledRect(r), c.expected);
    }
    // radial: a quarter from the top, clockwise, ends at the right edge's middle
    img.fillMethod = FillMethod::Radial360;
    img.fillOrigin = 2;
    img.fillAmount = 0.25f;
    std::vector<Vec2> fan;
    img.RadialFan(r, fan);
    // Three points are the fewest that enclose an area, and the checks below need fan[1] and a
    // last point to exist.
    ASSERT_GE(fan.size(), 3u);
    // The arc starts at the middle of the top edge, (100, 100), and a quarter turn later meets the
    // right edge at (200, 50).
    EXPECT_NEAR(fan[1].x, 100, 1e-3);
    EXPECT_NEAR(fan[1].y, 100, 1e-3);
    EXPECT_NEAR(fan.back().x, 200, 1e-3);
    EXPECT_NEAR(fan.back().y, 50, 1e-3);
    img.fillAmount = 0;
    // `fan` still holds the points of the quarter, so this also shows that the call clears the
    // vector it is given.
    img.RadialFan(r, fan);
    EXPECT_TRUE(fan.empty());
}

TEST_F(UiFixture, TogglesAndSlidersReportTheirValues) {
    Object& t = Widget("toggle", nullptr, {0, 0, 50, 50});
    t.AddComponent<Image>();
    auto& toggle = t.AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](const Value& v) { seen.push_back(v.AsBool()); });
    Object& s = Widget("slider", nullptr, {100, 0, 200, 20});
    s.AddComponent<Image>();
    auto& slider = s.AddComponent<Slider>();
    // Outside the 0 to 1 the slider reports, so a listener that was not called would show up.
    float last = -1;
    slider.onValueChanged.AddListener([&](const Value& v) { last = float(v.AsDouble()); });

    auto& es = world.GetService<EventSystem>();
    es.Click({25, 25});
    es.Click({25, 25});
    // The toggle starts switched on, so the first click reports false and the second true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The slider spans x 100 to 300, so 150 gives (150 - 100) / 200 = 0.25. The value is reported
    // on the press, before any release.
    es.PointerDown(0, {150, 10});
    EXPECT_NEAR(last, 0.25f, 1e-5);
    // x = 400 lies outside the slider's rectangle; the drag stays with the slider it began on, and
    // the value stops at 1.
    es.PointerMove(0, {400, 10}); // dragged past the end
    EXPECT_NEAR(last, 1.0f, 1e-5);
    es.PointerUp(0, {400, 10});
    slider.SetValueWithoutNotify(0.5f);
    // Setting 0.5 did not reach the listener, so `last` keeps the value from the drag.
    EXPECT_NEAR(last, 1.0f, 1e-5);
}

TEST_F(UiFixture, VerticalLayoutStacksChildrenAndScrollViewMovesThem) {
    Object& view = Widget("view", nullptr, {0, 0, 300, 200});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    Object& content = world.CreateObject("content", &view);
    auto& crt = content.AddComponent<RectTransform>();
    // Pinned to the view's top edge and stretched across its width. The two y anchors coincide, so
    // sizeDelta.y is the content's height, and a positive anchoredPosition.y moves the content up
    // to reveal lower rows.
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 0};
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    group.paddingTop = 5;
    group.childControlSize = true;
    group.fitContent = true;
    scroll.content.Reset(&content);
    for (int i = 0; i < 5; ++i) {
        Object& row = world.CreateObject("row" + std::to_string(i), &content);
        row.AddComponent<RectTransform>().sizeDelta = {10, 100};
        // The preferred height wins over the 100 in sizeDelta; the sums below count 50 for this
        // row.
        if (i == 2) row.AddComponent<LayoutElement>().preferredHeight = 50;
    }
    // Has to run before the scrolling below, because the scroll range comes from the height that
    // fitContent gives the content here.
    world.GetService<EventSystem>().ApplyLayout();
    EXPECT_FLOAT_EQ(crt.sizeDelta.y, 5 + 100 + 10 + 100 + 10 + 50 + 10 + 100 + 10 + 100);
    auto* row2 = content.transform().GetChild(2)->GetComponent<RectTransform>();
    // Measured down from the view's top at 200: padding 5, then two rows and two gaps, 220, then
    // its own 50, so y = -75, below the view. The width is 300 rather than 10 because the group
    // controls its children's size.
    ExpectRect(row2->CanvasRect(), {0, 200 - 5 - 220 - 50, 300, 50});
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

    scroll.Scroll(-1); // wheel down
    EXPECT_FLOAT_EQ(crt.anchoredPosition.y, 40);
    scroll.Scroll(100); // far up: stops at the top
    EXPECT_FLOAT_EQ(crt.anchoredPosition.y, 0);
    scroll.SetVerticalNormalizedPosition(0);
    // 0 is the bottom end: the content is 495 high and the view 200, which leaves 295 to scroll.
    EXPECT_NEAR(crt.anchoredPosition.y, 495 - 200, 1e-3);
    auto& es = world.GetService<EventSystem>();
    es.PointerDown(0, {150, 100});
    es.PointerMove(0, {150, 50}); // drag down: content moves down, towards the top
    // The content follows the pointer one to one: 295 - 50 = 245.
    EXPECT_NEAR(crt.anchoredPosition.y, 245, 1e-3);
}

// A binding's fixed argument that does not convert to its method's parameter is the file's
// fault: the file is refused as for a bad field, instead of a click calling SetValue(0).
TEST(UiBindings, AnArgumentThatDoesNotConvertRefusesTheFile) {
    // `arg` is pasted in as raw JSON, so the quotes decide its type: "\"loud\"" is a string and
    // "0.75" a number. The target "@slider" refers to the object's "id", not to its name "Slider".
    auto scene = [](const char* arg) {
        return std::string(R"({"objects": [
          {"name": "Slider", "id": "slider", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
          {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {"onClick": [
            {"target": "@slider", "component": "Slider", "method": "SetValue", "arg": )") +
               arg + "}]}}]}]}";
    };
    World world;
    std::string error;
    LogCapture log;
    EXPECT_FALSE(LoadSceneText(world, "Menu", scene("\"loud\""), &error));
    // The message gives the whole path to the fault: scene, object, component, field and the
    // binding's index in the list, counted from 0.
    EXPECT_EQ(error, "scene \"Menu\" object \"Button\" component \"Button\" field \"onClick\": [0]: "
                     "Slider.SetValue: expected a number, got a string \"loud\"");
    // The slider was valid and came first in the file, yet it is not left behind: a refused file
    // adds nothing, so the same world can load the corrected scene next.
    EXPECT_EQ(world.Find("Slider"), nullptr);

    ASSERT_TRUE(LoadSceneText(world, "Menu", scene("0.75"), &error)) << error;
    // Invoke gets no value here, so the 0.75 comes from the binding's fixed argument.
    world.Find("Button")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FLOAT_EQ(world.Find("Slider")->GetComponent<Slider>()->value, 0.75f);
}

namespace {

// The colour the UI leaves at a point of the screen (y up), drawn into a picture in memory.
struct Picture {
    // Must stay declared before the renderer, which draws into it: members are built in this order
    // and destroyed in reverse, so the surface outlives its renderer.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer};

    SDL_Color DrawnAt(World& world, Vec2 point) {
        // Clears to opaque black first, so a pixel the UI leaves alone reads as black, which
        // NameOf calls "nothing".
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        world.GetService<UiRenderer>().Draw(renderer.get(), 1280, 720);
        // SDL counts rows from the top, the UI from the bottom: y = 50 becomes row 720 - 1 - 50 =
        // 669.
        SDL_Rect at{int(point.x), 720 - 1 - int(point.y), 1, 1};
        SDL_Color c{};
        // RGBA32 puts the bytes in the order r, g, b, a on either endianness, which matches
        // SDL_Color, so one pixel of 4 bytes can be read straight into it.
        SDL_RenderReadPixels(renderer.get(), &at, SDL_PIXELFORMAT_RGBA32, &c, 4);
        return c;
    }
};

// Matches exact values and ignores alpha. A blend of red and blue would come out as "another
// colour" instead of passing for one of them.
const char* NameOf(SDL_Color c) {
    if (c.r == 255 && c.g == 0 && c.b == 0) return "red";
    if (c.r == 0 && c.g == 0 && c.b == 255) return "blue";
    if (c.r == 0 && c.g == 0 && c.b == 0) return "nothing";
    return "another colour";
}

} // namespace

TEST_F(UiFixture, OnlySwitchedOnCanvasesAreDrawnAndHitInSortingOrder) {
    Picture picture;
    ASSERT_TRUE(picture.renderer) << SDL_GetError();
    Widget("red", nullptr, {0, 0, 100, 100}).AddComponent<Image>().color = {1, 0, 0, 1};
    Object& over = world.CreateObject("over");
    auto& overCanvas = over.AddComponent<Canvas>();
    overCanvas.sortingOrder = 5;
    over.AddComponent<RectTransform>();
    Widget("blue", &over, {0, 0, 100, 100}).AddComponent<Image>().color = {0, 0, 1, 1};
    auto& es = world.GetService<EventSystem>();
    // Inside both squares, so the result depends on which canvases are on and how they are sorted.
    const Vec2 point{50, 50};

    struct Step {
        const char* name;
        std::function<void()> act;
        const char* drawn;
    };
    // The steps build on each other and must run in this order: the fourth leaves blue visible
    // because the third switched its canvas on again. The last one destroys `over`, after which
    // overCanvas refers to a dead component, so a step using it cannot follow.
    const Step steps[] = {
        {"the canvas sorted above is on top", [] {}, "blue"},
        {"switched off, it is not drawn", [&] { overCanvas.SetEnabled(false); }, "red"},
        {"on again but sorted below",
         [&] {
             overCanvas.SetEnabled(true);
             overCanvas.sortingOrder = -1;
         },
         "red"},
        {"the other canvas's object switched off", [&] { canvas->SetActive(false); }, "blue"},
        {"the last canvas removed", [&] { world.DestroyImmediate(over); }, "nothing"},
    };
    for (auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // No frame is stepped between the change and the drawing, so switches and sorting have to
        // take effect at once.
        EXPECT_STREQ(NameOf(picture.DrawnAt(world, point)), step.drawn);
        // Drawing and hit testing must agree: a point counts as over the UI exactly when one of
        // the squares is drawn there.
        EXPECT_EQ(es.IsPointerOverUI(point), std::string(step.drawn) != "nothing");
    }
}

TEST_F(UiFixture, LayoutGroupsApplyInnermostFirstAndOnlyWhileSwitchedOn) {
    // Starts with height 0, so the height checked below can only come from fitContent.
    Object& outer = Widget("outer", nullptr, {0, 0, 300, 0});
    Object& inner = world.CreateObject("inner", &outer);
    auto& innerRect = inner.AddComponent<RectTransform>();
    auto row = [&] { world.CreateObject("row", &inner).AddComponent<RectTransform>().sizeDelta = {10, 40}; };
    row();
    row();
    // the inner group is switched on first, so the order they joined in is the wrong one
    auto& innerGroup = inner.AddComponent<VerticalLayoutGroup>();
    innerGroup.fitContent = true;
    outer.AddComponent<VerticalLayoutGroup>().fitContent = true;
    auto& outerRect = *outer.GetComponent<RectTransform>();
    auto& es = world.GetService<EventSystem>();

    es.ApplyLayout(); // one pass: the outer group sees the inner one's new size
    // Two rows of 40 with no spacing or padding. The outer group reaches 80 in the same pass
    // because it reads the inner height after that has been set.
    EXPECT_FLOAT_EQ(innerRect.sizeDelta.y, 80);
    EXPECT_FLOAT_EQ(outerRect.sizeDelta.y, 80);

    innerGroup.SetEnabled(false);
    row();
    world.Step(0.01f); // the event system lays out at the start of each frame
    // There are three rows by now, but a group that is switched off leaves its last size alone, so
    // it stays 80 and not 120.
    EXPECT_FLOAT_EQ(innerRect.sizeDelta.y, 80);

    innerGroup.SetEnabled(true);
    world.Step(0.01f);
    // Switching the group on again takes in the row added meanwhile, 3 * 40 = 120, and the outer
    // group follows within the same frame.
    EXPECT_FLOAT_EQ(innerRect.sizeDelta.y, 120);
    EXPECT_FLOAT_EQ(outerRect.sizeDelta.y, 120);
}
