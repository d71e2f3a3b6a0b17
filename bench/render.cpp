// One frame of 2,000 sprites in four sorting layers, alone and with a 40-widget canvas over them,
// batched and one draw call per sprite, drawn into a real window (run it under xvfb-run; without a
// display it says so and measures nothing). Reports the frame time, the share of it spent gathering
// and sorting the draw list, inside SDL's draw calls and drawing the canvas, the draw calls, and the
// heap allocations of a steady frame (expected: none).
#include "AllocationCounter.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kLayers[] = {"Background", "Default", "Characters", "Foreground"};
constexpr const char* kSprites[] = {"test/square", "test/circle", "ground/grass", "player/body"};

void BuildScene(engine::World& world, int count) {
    engine::Object& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
    engine::Random& random = world.random();
    for (int i = 0; i < count; ++i) {
        engine::Object& o = world.CreateObject("sprite");
        o.transform().SetPosition({random.Range(-8.5f, 8.5f), random.Range(-4.8f, 4.8f), 0});
        o.transform().SetRotation(random.Range(0.0f, 360.0f));
        float s = random.Range(0.3f, 1.2f);
        o.transform().SetLocalScale({s, s, 1});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = kSprites[i % 4];
        r.sortingLayerName = kLayers[(i / 4) % 4];
        r.sortingOrder = random.Range(-50, 50);
        r.color = {random.Range(0.5f, 1.0f), random.Range(0.5f, 1.0f), random.Range(0.5f, 1.0f), 1};
    }
}

// A HUD-like canvas: 20 images (plain, sprite, horizontal and radial fills) and 20 texts.
void BuildCanvas(engine::World& world) {
    engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    auto place = [&](engine::Object& o, float x, float y, float w, float h) {
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
    };
    for (int i = 0; i < 20; ++i) {
        engine::Object& icon = world.CreateObject("icon", &canvas);
        place(icon, 20.0f + 60 * i, 640, 50, 50);
        auto& image = icon.AddComponent<engine::Image>();
        image.color = {1, 0.8f, 0.3f, 0.9f};
        if (i % 4 == 1) image.sprite = "test/circle";
        if (i % 4 == 2) {
            image.fillMethod = engine::FillMethod::Horizontal;
            image.fillAmount = 0.6f;
        }
        if (i % 4 == 3) {
            image.fillMethod = engine::FillMethod::Radial360;
            image.fillAmount = 0.7f;
        }
        engine::Object& label = world.CreateObject("label", &canvas);
        place(label, 20.0f + 60 * i, 600, 60, 30);
        auto& text = label.AddComponent<engine::Text>();
        text.text = "x" + std::to_string(i * 7);
        text.fontSize = 20;
    }
}

void BM_FrameOf2000Sprites(benchmark::State& state) {
    engine::Screen::Set({1280, 720, 96});
    std::string error;
    auto window = engine::Window::Open({}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World world;
    auto& render = world.GetService<engine::RenderSystem>();
    render.Attach(*window);
    render.SetProfiling(true);
    render.SetBatching(state.range(2) != 0);
    BuildScene(world, int(state.range(0)));
    bool withCanvas = state.range(1) != 0;
    if (withCanvas) BuildCanvas(world);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60); // rasterise every size once

    double frame = 0, sort = 0, copy = 0, ui = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60);
        frame += render.stats().frameSeconds;
        sort += render.stats().sortSeconds;
        copy += render.stats().copySeconds;
        ui += render.stats().overlaySeconds;
    }
    bench::AllocationScope allocations;
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    double allocationsPerFrame = double(allocations.Count()) / 60; // before the counters below allocate
    double frames = double(state.iterations());
    state.counters["render_ms"] = frame / frames * 1000;
    state.counters["sort_share"] = sort / frame;
    state.counters["copy_share"] = copy / frame;
    if (withCanvas) state.counters["canvas_share"] = ui / frame;
    state.counters["drawn"] = render.stats().drawn;
    state.counters["draw_calls"] = render.stats().drawCalls;
    state.counters["texture_binds"] = render.stats().textureBinds;
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    state.counters["rasterisations"] = render.sprites().rasterCount();
    render.Detach();
}
// arguments: sprites, with the canvas, batched (0: one draw call per sprite, as before the atlas)
BENCHMARK(BM_FrameOf2000Sprites)
    ->Args({2000, 0, 1})
    ->Args({2000, 1, 1})
    ->Args({2000, 0, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::puts("bench_render: no display, skipped (run it under xvfb-run -a)");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
