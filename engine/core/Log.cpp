/*
 * Sends log lines to stderr and to registered sinks. Info, Error and Exception build a line and
 * hand it to Write, which echoes it first and then calls the sinks in the order they were added.
 * The sinks, echo switch and break counter share one state, created on first use.
 */
#include "engine/core/Log.h"

#include "engine/core/Object.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool echo = true;
    int debugBreaks = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Info(std::string_view text) {
    Write({LogKind::Plain, std::string(text), {}});
}

void Log::Error(std::string_view text, const Object* context) {
    Write({LogKind::Error, std::string(text), context ? context->name : std::string()});
}

void Log::Exception(std::string_view text) {
    Write({LogKind::Exception, std::string(text), {}});
}

void Log::Write(LogLine line) {
    auto& s = State();
    if (s.echo) {
        const char* prefix = line.kind == LogKind::Error       ? "error: "
                             : line.kind == LogKind::Exception ? "exception: "
                                                               : "";
        if (line.context.empty())
            std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
        else
            std::fprintf(stderr, "%s%s (%s)\n", prefix, line.text.c_str(), line.context.c_str());
    }
    // Outside the echo test, so captures still receive lines in a quiet run.
    for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i].sink(line);
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    s.sinks.push_back({s.nextId, std::move(sink)});
    // Ids count up from 1 and aren't reused after a removal, so a stale id can't remove a later
    // sink.
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must remove it.
    id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts lines, not occurrences: "a" in the line "aa" counts once. The context isn't searched.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void DebugBreak() {
    ++State().debugBreaks;
    Log::Info("DebugBreak");
}

int DebugBreakCount() {
    return State().debugBreaks;
}

} // namespace engine
