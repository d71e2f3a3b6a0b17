#include "engine/audio/WavDecoder.h"

#include <optional>

namespace engine {
namespace {

uint16_t U16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}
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
    if (blockAlign != f.channels * f.bits / 8) {
        error = "block align " + std::to_string(blockAlign) + " does not match " +
                std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
        return false;
    }
    f.sampleRate = int(rate);
    return true;
}

void ConvertSamples(const unsigned char* p, size_t count, int bits, std::vector<int16_t>& out) {
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = bits == 8 ? int16_t((int(p[i]) - 128) * 256) : int16_t(U16(p + 2 * i));
}

} // namespace

bool DecodeWav(std::string_view bytes, PcmData& out, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a WAVE file (no RIFF/WAVE header)";
        return false;
    }
    uint64_t riffEnd = uint64_t(U32(data + 4)) + 8;
    if (riffEnd > size) {
        error = "file is truncated: the header claims " + std::to_string(riffEnd) + " bytes, the file has " +
                std::to_string(size);
        return false;
    }
    std::optional<Format> format;
    size_t pos = 12;
    while (pos + 8 <= riffEnd) {
        std::string_view id = bytes.substr(pos, 4);
        uint32_t chunkSize = U32(data + pos + 4);
        const unsigned char* body = data + pos + 8;
        size_t available = size_t(riffEnd) - (pos + 8);
        if (chunkSize > available) {
            error = std::string(id) + " chunk claims " + std::to_string(chunkSize) + " bytes but only " +
                    std::to_string(available) + " follow";
            return false;
        }
        if (id == "fmt ") {
            Format f;
            if (!ReadFormat(body, chunkSize, f, error)) return false;
            format = f;
        } else if (id == "data") {
            if (!format) {
                error = "data chunk comes before the fmt chunk";
                return false;
            }
            size_t frameBytes = size_t(format->channels * format->bits / 8);
            if (chunkSize % frameBytes != 0) {
                error = "data chunk of " + std::to_string(chunkSize) + " bytes is not a whole number of " +
                        std::to_string(frameBytes) + "-byte frames";
                return false;
            }
            PcmData pcm;
            pcm.channels = format->channels;
            pcm.sampleRate = format->sampleRate;
            ConvertSamples(body, chunkSize / (format->bits / 8), format->bits, pcm.samples);
            out = std::move(pcm);
            return true;
        }
        pos += 8 + size_t(chunkSize) + (chunkSize & 1); // chunks are padded to even sizes
    }
    error = format ? "no data chunk" : "no fmt chunk";
    return false;
}

} // namespace engine
