/*
 * Plays the game without a window, on simulated audio and scripted input. The script, the watches
 * and the trace file are checked first, and a failure there returns 2 before any scene is loaded.
 * Callbacks then tie the runner's commands to the input feed, the event system and the scene
 * manager, and the runner plays the frames. Analytics events gather in a listener and leave with
 * the trace fields of a frame.
 */
#include "Runs.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/input/Touch.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/EventSystem.h"

#include <charconv>
#include <cstdio>

namespace app {
namespace {

// Analytics events of the current frame, for the trace.
class FrameAnalytics {
public:
    // The listener keeps this object's address, so the object must stay where it is until the
    // destructor removes the listener by its id.
    FrameAnalytics() {
        id_ = engine::Analytics::AddListener([this](const engine::AnalyticsEvent& e) {
            engine::Value v = engine::Value::Members{};
            v.Set("event", std::string(e.name));
            for (auto& [k, field] : e.fields) v.Set(k, field);
            events_.push_back(std::move(v));
        });
    }
    ~FrameAnalytics() { engine::Analytics::RemoveListener(id_); }
    engine::Value Take() {
        // The clear puts the moved-from array back into a known empty state, ready for the next
        // frame's events.
        engine::Value out(std::move(events_));
        events_.clear();
        return out;
    }

private:
    engine::Value::Array events_;
    int id_ = 0;
};

// True only when the whole text is a number that fits an int. "3" gives 3, while "3a" stops at the
// letter and "99999999999" overflows; both return false, and the load callback then takes them as
// scene names.
bool ParseIndex(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

int RunHeadless(engine::World& world, const Options& o) {
    engine::AudioSystem::SetDefaultBackend(engine::AudioBackendKind::Simulated);

    engine::ScriptParseResult script;
    if (!o.script.empty()) {
        std::string text;
        if (!engine::Assets::ReadPath(o.script, text)) {
            std::fprintf(stderr, "brimble: cannot read the script \"%s\"\n", o.script.c_str());
            return 2;
        }
        script = engine::ParseInputScript(text, [](std::string_view k) { return engine::IsKeyName(k); });
        if (!script.ok()) {
            std::fprintf(stderr, "brimble: %s: %s\n", o.script.c_str(), script.error.c_str());
            return 2;
        }
    }
    // Only the form is tested here: the three parts are dropped, and the runner later gets the
    // original strings.
    for (auto& w : o.watches) {
        std::string obj, comp, field;
        if (!engine::HeadlessRunner::ParseWatch(w, obj, comp, field)) {
            std::fprintf(stderr, "brimble: --watch: expected OBJ:Component.field, got \"%s\"\n", w.c_str());
            return 2;
        }
    }

    std::FILE* trace = nullptr;
    if (!o.trace.empty()) {
        trace = o.trace == "-" ? stdout : std::fopen(o.trace.c_str(), "w");
        if (!trace) {
            std::fprintf(stderr, "brimble: cannot write the trace \"%s\"\n", o.trace.c_str());
            return 2;
        }
        if (o.trace == "-") engine::Log::SetEcho(false); // the trace carries the log
    }

    auto& input = world.GetService<engine::InputSystem>();
    engine::ScriptedInputFeed feed(input);
    FrameAnalytics analytics;
    auto& audio = world.GetService<engine::AudioSystem>();

    // These callbacks hold references to locals of this function, so they must not be called after
    // it returns.
    engine::RunnerBindings b;
    b.key = [&](const std::string& name, bool down) { feed.SetKey(engine::KeyFromName(name), down); };
    b.button = [&](const std::string& name, bool down) { feed.SetButton(name, down); };
    b.axis = [&](const std::string& name, float v) { feed.SetAxis(name, v); };
    b.touch = [&](int id, const std::string& phase, float x, float y) {
        engine::TouchPhase p{};
        engine::TouchPhaseFromName(phase, p);
        feed.Touch(id, p, x, y);
    };
    b.click = [&](float x, float y) { world.GetService<engine::EventSystem>().Click({x, y}); };
    b.load = [&](const std::string& target, std::string& error) {
        auto& scenes = world.GetService<engine::SceneManager>();
        int index = 0;
        if (ParseIndex(target, index)) {
            // A number never falls back to being a scene name. With three scenes in the build
            // list, 0 to 2 are loaded, while 3 and -1 are refused with a message.
            if (index < 0 || index >= int(scenes.buildList().size())) {
                error = "no scene with build index " + target;
                return false;
            }
            scenes.Load(index);
        } else {
            scenes.Load(target);
        }
        return true;
    };
    b.frameFields = [&](engine::Value& frame) {
        // Take empties the list, so an event shows up in the fields of one frame only.
        frame.Set("analytics", analytics.Take());
        frame.Set("sounds", audio.SoundsTrace());
    };

    int status = 0;
    // A failed first scene skips the runner but still goes through the quit broadcast and the
    // closing of the trace below.
    if (!LoadFirstScene(world, o)) status = 1;
    if (status == 0) {
        engine::RunnerOptions ro;
        ro.frames = o.frames;
        ro.watches = o.watches;
        ro.trace = trace;
        engine::HeadlessRunner runner(world, script.commands, ro, b);
        status = runner.Run();
        if (status == 2) std::fprintf(stderr, "brimble: %s\n", runner.error().c_str());
    }
    world.BroadcastApplicationQuit();
    // Standard output belongs to the process, so only a file opened above is closed.
    if (trace && trace != stdout) std::fclose(trace);
    return status;
}

} // namespace app
