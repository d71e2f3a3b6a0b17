/*
 * Turns the bytes of a WAVE file into a layout, then into samples. ReadWavLayout walks the chunks
 * in file order, has ReadFormat check the fmt chunk and stops at the data chunk, whose place and
 * frame count it hands out. DecodeWav runs it over the whole file and converts the samples it
 * found; a streamed sound takes the same two steps apart, the second one block by block.
 */
#include "engine/audio/WavDecoder.h"

#include <optional>

namespace engine {
namespace {

uint16_t U16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}
// Each byte is widened before its shift, as a high byte of 128 or more moved up 24 places would
// not fit an int.
uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// The "fmt " chunk: PCM, or the extensible header whose sub-format is PCM.
bool ReadFormat(const unsigned char* p, uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "fmt chunk is " + std::to_string(size) + " bytes, needs at least 16";
        return false;
    }
    uint16_t tag = U16(p);
    // The sub-format's first two bytes are at 24 and 25, hence the 26 bytes needed to read them.
    if (tag == 0xFFFE && size >= 26) tag = U16(p + 24); // WAVE_FORMAT_EXTENSIBLE: first bytes of the GUID
    if (tag != 1) {
        error = "encoding " + std::to_string(tag) + " is not supported (only PCM)";
        return false;
    }
    f.channels = U16(p + 2);
    uint32_t rate = U32(p + 4);
    uint16_t blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.channels != 1 && f.channels != 2) {
        error = std::to_string(f.channels) + " channels are not supported (mono or stereo)";
        return false;
    }
    if (f.bits != 8 && f.bits != 16) {
        error = std::to_string(f.bits) + "-bit samples are not supported (8 or 16)";
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        error = "sample rate " + std::to_string(rate) + " Hz is out of range";
        return false;
    }
    // For example, 2 channels of 16 bits need a block align of 4.
    if (blockAlign != f.channels * f.bits / 8) {
        error = "block align " + std::to_string(blockAlign) + " does not match " +
                std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
        return false;
    }
    f.sampleRate = int(rate);
    return true;
}

} // namespace

void ConvertWavSamples(const unsigned char* p, int bits, std::span<int16_t> out) {
    // 8-bit samples are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = bits == 8 ? int16_t((int(p[i]) - 128) * 256) : int16_t(U16(p + 2 * i));
}

bool ReadWavLayout(std::string_view head, uint64_t fileSize, WavLayout& out, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(head.data());
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") {
        error = "not a WAVE file (no RIFF/WAVE header)";
        return false;
    }
    // The RIFF size leaves out its own 8-byte header. Bytes after riffEnd are ignored.
    uint64_t riffEnd = uint64_t(U32(data + 4)) + 8;
    if (riffEnd > fileSize) {
        error = "file is truncated: the header claims " + std::to_string(riffEnd) + " bytes, the file has " +
                std::to_string(fileSize);
        return false;
    }
    std::optional<Format> format;
    uint64_t pos = 12;
    while (pos + 8 <= riffEnd) {
        // Leaves pos where it is, so that the check after the loop can tell a head that was too
        // short from a file without the chunk.
        if (pos + 8 > head.size()) break;
        std::string_view id = head.substr(size_t(pos), 4);
        uint32_t chunkSize = U32(data + pos + 4);
        // Cannot wrap below zero, since the loop condition keeps pos + 8 within riffEnd.
        uint64_t available = riffEnd - (pos + 8);
        if (chunkSize > available) {
            error = std::string(id) + " chunk claims " + std::to_string(chunkSize) + " bytes but only " +
                    std::to_string(available) + " follow";
            return false;
        }
        if (id == "fmt ") {
            if (pos + 8 + chunkSize > head.size()) break;
            Format f;
            if (!ReadFormat(data + pos + 8, chunkSize, f, error)) return false;
            format = f;
        } else if (id == "data") {
            if (!format) {
                error = "data chunk comes before the fmt chunk";
                return false;
            }
            WavLayout layout{format->channels, format->sampleRate, format->bits, pos + 8, 0};
            // ReadFormat let through frames of 1, 2 or 4 bytes, so this never divides by zero.
            if (chunkSize % uint32_t(layout.frameBytes()) != 0) {
                error = "data chunk of " + std::to_string(chunkSize) + " bytes is not a whole number of " +
                        std::to_string(layout.frameBytes()) + "-byte frames";
                return false;
            }
            layout.frameCount = chunkSize / uint32_t(layout.frameBytes());
            out = layout;
            return true;
        }
        // A 5-byte chunk at 12 puts the next one at 12 + 8 + 5 + 1 = 26.
        pos += 8 + uint64_t(chunkSize) + (chunkSize & 1); // chunks are padded to even sizes
    }
    if (pos + 8 <= riffEnd) {
        error = "header goes on past the first " + std::to_string(head.size()) + " bytes";
        return false;
    }
    error = format ? "no data chunk" : "no fmt chunk";
    return false;
}

bool DecodeWav(std::string_view bytes, PcmData& out, std::string& error) {
    WavLayout layout;
    if (!ReadWavLayout(bytes, bytes.size(), layout, error)) return false;
    PcmData pcm;
    pcm.channels = layout.channels;
    pcm.sampleRate = layout.sampleRate;
    pcm.samples.resize(size_t(layout.frameCount) * size_t(layout.channels));
    // The layout check kept the data chunk within riffEnd, and so within bytes.
    ConvertWavSamples(reinterpret_cast<const unsigned char*>(bytes.data()) + layout.dataStart, layout.bits,
                      pcm.samples);
    out = std::move(pcm);
    return true;
}

} // namespace engine
