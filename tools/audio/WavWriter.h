#pragma once
// Writes generated sound as a 16-bit mono PCM WAVE file.
#include <span>
#include <string>

namespace tools {

// Samples in [-1, 1] (beyond is clipped) → the bytes of a WAVE file.
std::string EncodeWav16(std::span<const float> samples, int sampleRate);
// Writes the bytes, making the folder; false and a reason on failure.
bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error);

} // namespace tools
