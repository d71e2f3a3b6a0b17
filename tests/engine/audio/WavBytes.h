/*
 * The helpers nest from the inside out: Fmt and Samples16 make chunk bodies, Chunk puts an id and
 * a size before a body, and Riff wraps the joined chunks. Numbers go in low byte first.
 */
#pragma once
// Builds WAVE files byte by byte, so tests can make good files and files that lie.
#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

inline void Put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
// A claimedSize other than UINT32_MAX is written in place of the body's real length, which is how
// a chunk lies.
inline std::string Chunk(const std::string& id, const std::string& body, uint32_t claimedSize = UINT32_MAX) {
    std::string s = id;
    Put32(s, claimedSize == UINT32_MAX ? uint32_t(body.size()) : claimedSize);
    s += body;
    // The pad byte keeps the next chunk on an even offset and is not counted in the size.
    if (body.size() % 2) s += '\0';
    return s;
}
inline std::string Fmt(int channels, int rate, int bits, int tag = 1) {
    std::string f;
    Put16(f, uint32_t(tag));
    Put16(f, uint32_t(channels));
    Put32(f, uint32_t(rate));
    Put32(f, uint32_t(rate * channels * bits / 8));
    Put16(f, uint32_t(channels * bits / 8));
    Put16(f, uint32_t(bits));
    return f;
}
inline std::string Riff(const std::string& chunks) {
    std::string s = "RIFF";
    // The 4 counts the "WAVE" that follows the size.
    Put32(s, uint32_t(4 + chunks.size()));
    return s + "WAVE" + chunks;
}
inline std::string Samples16(const std::vector<int16_t>& samples) {
    std::string s;
    for (int16_t v : samples) Put16(s, uint16_t(v));
    return s;
}
// A well-formed 16-bit file.
inline std::string Wav16(int channels, int rate, const std::vector<int16_t>& samples) {
    return Riff(Chunk("fmt ", Fmt(channels, rate, 16)) + Chunk("data", Samples16(samples)));
}

} // namespace audiotest
