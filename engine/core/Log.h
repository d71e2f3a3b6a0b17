#pragma once
// The log: plain lines, error lines with the asking object as context, and exception lines.
// Every line goes to the installed sinks (stderr by default); tests capture them with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogKind { Plain, Error, Exception };

struct LogLine {
    LogKind kind = LogKind::Plain;
    std::string text;
    std::string context; // name of the asking object for error lines, else empty
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Exception(std::string_view text);
    static void Write(LogLine line);

    // Lines also go to stderr unless quiet (headless runs with a trace turn it off).
    static void SetEcho(bool echo);

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink); // returns an id for RemoveSink
    static void RemoveSink(int id);
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text) const; // some line's text contains the text
    int Count(std::string_view text) const;     // lines whose text contains the text
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_ = 0;
};

// Asks for a debugging pause: logged, recorded, and honoured by a window run.
void DebugBreak();
int DebugBreakCount();

} // namespace engine
