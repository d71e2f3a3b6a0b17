/*
 * Builds a clip in its two forms, decoded samples held in memory or a file path with a layout, and
 * works out its format and length once.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

// The figures are read from pcm_, which is declared before them and so already filled.
AudioClip::AudioClip(std::string name, PcmData pcm, bool loaded)
    : name_(std::move(name)), pcm_(std::move(pcm)), channels_(pcm_.channels), frequency_(pcm_.sampleRate),
      frameCount_(pcm_.frameCount()), length_(pcm_.lengthSeconds()), loaded_(loaded) {}

AudioClip::AudioClip(std::string name, std::string path, const WavLayout& layout)
    : name_(std::move(name)), streamPath_(std::move(path)), layout_(layout), channels_(layout.channels),
      frequency_(layout.sampleRate), frameCount_(size_t(layout.frameCount)),
      length_(float(double(layout.frameCount) / layout.sampleRate)), loaded_(true) {}

} // namespace engine
