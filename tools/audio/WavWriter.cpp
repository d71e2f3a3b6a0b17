/*
 * Turns float samples into the bytes of a WAVE file and writes bytes to disk. The encoder builds
 * the whole file in memory, a 44-byte header followed by the samples, with the Put helpers laying
 * out numbers low byte first.
 */
#include "tools/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace tools {
namespace {
void Put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
} // namespace

std::string EncodeWav16(std::span<const float> samples, int sampleRate) {
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string s = "RIFF";
    // The RIFF size leaves out the first 8 bytes, so it is 44 - 8 = 36 plus the data.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1); // PCM
    Put16(s, 1); // mono
    Put32(s, uint32_t(sampleRate));
    Put32(s, uint32_t(sampleRate * 2));
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    s.reserve(s.size() + dataBytes);
    // Clamping comes before the scaling so that loud samples cannot wrap around; -1 becomes
    // -32767, stored as 01 80.
    for (float x : samples) Put16(s, uint16_t(int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767))));
    return s;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the test below.
    out.close();
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace tools
