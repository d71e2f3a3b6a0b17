#pragma once
// Reads the fields of one JSON object of a generator's source file, strictly: a field of the
// wrong kind, out of range or unknown (a typo) is an error that names the file and the field:
//   jump.json: field "atack": unknown (expected one of wave, frequency, …)
// Only the first error is kept; later reads do nothing once one has happened.
#include "engine/core/Value.h"
#include "tools/audio/Wave.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace tools {

class ParamReader {
public:
    // where: how errors name this object ("jump.json", "menu.json track \"bass\"")
    ParamReader(const engine::Value& object, std::string where, std::string& error);

    void Number(const char* key, float& out, float min, float max);
    void Integer(const char* key, int& out, int min, int max);
    void WaveShape(const char* key, Wave& out);
    void Text(const char* key, std::string& out);
    // The raw value of a field (null when absent), for lists the caller reads itself.
    const engine::Value* Field(const char* key);
    // Records an error about a field.
    void Fail(const char* key, const std::string& message);
    // Checks that every field was one of those read; true when no error happened.
    bool Finish();
    bool ok() const { return error_.empty(); }
    const std::string& where() const { return where_; }

private:
    const engine::Value& object_;
    std::string where_;
    std::string& error_;
    std::vector<std::string> known_;
};

// Parses the text of a source file into an object value; false with "file: reason" otherwise.
bool ParseSourceFile(const std::string& text, const std::string& file, engine::Value& out,
                     std::string& error);

} // namespace tools
