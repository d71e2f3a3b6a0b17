#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, PcmData pcm, bool loaded)
    : name_(std::move(name)), pcm_(std::move(pcm)), length_(pcm_.lengthSeconds()), loaded_(loaded) {}

} // namespace engine
