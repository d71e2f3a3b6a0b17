/*
 * Plays a list of timed commands against a World and records what each frame did. Run drives the
 * loop: it releases the last frame's presses, hands the commands due to Apply, then steps the
 * World. When a trace file is set, WriteTrace is called from inside that step through a hook, so
 * it reads the frame number Run left in frame_. A log sink gathers messages into frameLog_ from
 * construction on, and WriteTrace empties it. A failed command leaves its reason in error_ and
 * ends the run.
 */
#include "engine/headless/HeadlessRunner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/headless/ObjectLookup.h"
#include "engine/headless/TraceBlocks.h"
#include "engine/platform/ShareService.h"
#include "engine/platform/UtcClock.h"

namespace engine {

HeadlessRunner::HeadlessRunner(World& world, std::vector<ScriptCommand> script, RunnerOptions options,
                               RunnerBindings bindings)
    : world_(world), script_(std::move(script)), options_(std::move(options)),
      bindings_(std::move(bindings)) {
    logSink_ = Log::AddSink([this](const LogLine& line) {
        std::string text = line.text;
        // An error "boom" with context "Player" becomes "error: boom (Player)"; an empty context
        // adds no brackets.
        if (line.kind == LogKind::Error)
            text = "error: " + text + (line.context.empty() ? "" : " (" + line.context + ")");
        if (line.kind == LogKind::Exception) text = "exception: " + text;
        frameLog_.push_back(std::move(text));
    });
    // Hook ids start at 1, so a traceHook_ of 0 means no hook was added.
    if (options_.trace) traceHook_ = world_.AddHook(Phase::AfterLateUpdate, [this] { WriteTrace(); });
}

// The sink and the hook both capture this, so they must go before the runner does. The World has
// to outlive a tracing runner.
HeadlessRunner::~HeadlessRunner() {
    Log::RemoveSink(logSink_);
    if (traceHook_) world_.RemoveHook(traceHook_);
}

bool HeadlessRunner::ParseWatch(const std::string& pattern, std::string& object, std::string& component,
                                std::string& field) {
    // Splitting at the last colon lets the object part hold one itself: "tag:Enemy:Health.hp"
    // gives object "tag:Enemy", component "Health" and field "hp".
    size_t colon = pattern.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    // "tag:" and "inst:" need a name after them and the member after a second colon
    for (std::string_view prefix : {"tag:", "inst:"})
        if (pattern.starts_with(prefix) && colon == prefix.size() - 1) return false;
    std::string member = pattern.substr(colon + 1);
    // Only the first dot splits, so "Health.pos.x" gives field "pos.x".
    size_t dot = member.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= member.size()) return false;
    object = pattern.substr(0, colon);
    component = member.substr(0, dot);
    field = member.substr(dot + 1);
    return true;
}

// Returns false only after fail has set error_. An input command whose binding is not set does
// nothing and counts as done.
bool HeadlessRunner::Apply(const ScriptCommand& c) {
    auto fail = [&](const std::string& why) {
        error_ = "script line " + std::to_string(c.line) + ": " + why;
        return false;
    };
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Key:
    case K::Button: {
        bool isKey = c.kind == K::Key;
        auto& send = isKey ? bindings_.key : bindings_.button;
        if (!send) return true;
        send(c.name, c.action != ScriptCommand::Action::Up);
        // Down and Press both send true; only Press is queued for Run to release at the start of
        // the next frame.
        if (c.action == ScriptCommand::Action::Press) releaseNext_.emplace_back(c.name, isKey);
        return true;
    }
    case K::Axis:
        if (bindings_.axis) bindings_.axis(c.name, c.value);
        return true;
    case K::Touch:
        if (bindings_.touch) bindings_.touch(c.id, c.name, c.x, c.y);
        return true;
    case K::Click:
        if (bindings_.click) bindings_.click(c.x, c.y);
        return true;
    case K::Set:
    case K::Call: {
        std::string error;
        Object* o = LookupObject(world_, c.name, &error);
        if (!o) return fail(error);
        // Without a dot, npos + 1 wraps to 0, so type and member both become the whole text.
        size_t dot = c.member.find('.');
        std::string type = c.member.substr(0, dot), member = c.member.substr(dot + 1);
        Component* comp = LookupComponent(*o, type);
        if (!comp) return fail("object \"" + c.name + "\" has no component " + type);
        if (c.kind == K::Set) {
            // A Set without an argument writes a default Value.
            if (!SetField(*comp, member, c.args.empty() ? Value() : c.args[0], error)) return fail(error);
        } else {
            const TypeInfo* info = comp->typeInfo();
            const MethodInfo* m = info ? info->FindMethod(member) : nullptr;
            if (!m) return fail(type + " has no method \"" + member + "\"");
            // The argument count is checked here, before the call: at most one, or zero for a
            // method that takes none.
            if (c.args.size() > (m->arg == ArgKind::None ? 0u : 1u))
                return fail(type + "." + member + " takes " +
                            (m->arg == ArgKind::None ? "no argument" : "one argument"));
            if (m->arg != ArgKind::None && c.args.empty())
                return fail(type + "." + member + " needs an argument");
            if (!CallMethod(*comp, member, c.args.empty() ? Value() : c.args[0], error)) return fail(error);
        }
        return true;
    }
    case K::Load: {
        std::string error;
        if (bindings_.load && !bindings_.load(c.name, error)) return fail(error);
        return true;
    }
    case K::Clock:
        UtcClock::Advance(c.seconds);
        return true;
    case K::Quit:
        // Later commands of the same frame are still applied; Run then stops without stepping that
        // frame.
        quit_ = true;
        return true;
    }
    return true;
}

int HeadlessRunner::Run() {
    size_t next = 0;
    // A frame count of 0 runs nothing; only a negative one falls back to maxFrames.
    int limit = options_.frames >= 0 ? options_.frames : options_.maxFrames;
    for (frame_ = 0; frame_ < limit; ++frame_) {
        // presses last one frame
        for (auto& [name, isKey] : releaseNext_) {
            // Releases go out before the new commands, so a key pressed in frames 3 and 4 gets an
            // up before its second down.
            auto& send = isKey ? bindings_.key : bindings_.button;
            if (send) send(name, false);
        }
        releaseNext_.clear();
        // Commands must be sorted by frame, counted from 0: one whose frame has passed would hold
        // back all that follow it.
        while (next < script_.size() && script_[next].frame == frame_) {
            if (!Apply(script_[next])) {
                Log::Info(error_);
                return 2;
            }
            ++next;
        }
        if (quit_) break;
        ShareService::Current().Poll(options_.frameLength);
        world_.Step(options_.frameLength);
        ++framesRun_;
    }
    if (options_.trace) std::fflush(options_.trace);
    return 0;
}

void HeadlessRunner::WriteTrace() {
    const Clock& t = world_.clock();
    Value frame = Value::Members{};
    frame.Set("frame", frame_);
    frame.Set("time", Value(t.time));
    frame.Set("unscaledTime", Value(t.unscaledTime));
    frame.Set("timeScale", Value(t.timeScale));
    frame.Set("scene", world_.sceneName);
    frame.Set("buildIndex", world_.sceneBuildIndex);
    Value::Array log;
    for (auto& l : frameLog_) log.emplace_back(l);
    // Messages logged later in the step, such as during Render or removals, land in the next
    // frame's line.
    frameLog_.clear();
    frame.Set("log", std::move(log));
    // Set before frameFields runs, so both keys exist even when that binding is absent.
    frame.Set("analytics", Value::Array{});
    frame.Set("sounds", Value::Array{});
    if (bindings_.frameFields) bindings_.frameFields(frame);
    Value watch = Value::Members{};
    // Objects are looked up anew each frame, as they may come and go. Each pattern gets an entry,
    // with a default Value when it is malformed or finds nothing.
    for (auto& pattern : options_.watches) {
        std::string object, component, field;
        Value v;
        if (ParseWatch(pattern, object, component, field))
            if (Object* o = LookupObject(world_, object))
                if (Component* c = LookupComponent(*o, component)) {
                    std::string ignored;
                    // Drops whatever a failed read may have left in v.
                    if (!GetField(*c, field, v, ignored)) v = Value();
                }
        watch.Set(pattern, std::move(v));
    }
    frame.Set("watch", std::move(watch));
    for (auto& block : TraceBlocks::All()) frame.Set(block.name, block.block(world_));
    std::string line = ToJson(frame);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), options_.trace);
}

} // namespace engine
