#pragma once
// A world with a main camera at (1, 2, -10) and fresh stored audio switches, for the sound and
// music players' tests.
#include "TestWorld.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/StoredAudioFlags.h"
#include "game/core/GlobalSettings.h"

#include <gtest/gtest.h>

namespace audio_test {

inline engine::AudioClipAsset Clip(const char* name) {
    return engine::AudioClipAsset(name);
}

struct AudioWorld : ::testing::Test {
    testing_support::TestWorld t;

    void SetUp() override {
        game::GlobalSettings::isShuttingDown = false;
        game::stored_audio_flags::SetMusicOnOff(true);
        game::stored_audio_flags::SetSoundsOnOff(true);
        t.AddScene(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [1, 2, -10],
            "components": [{"type": "Camera"}, {"type": "BloomEffect"}]}]})");
    }
    void TearDown() override {
        game::stored_audio_flags::SetMusicOnOff(true);
        game::stored_audio_flags::SetSoundsOnOff(true);
    }
};

} // namespace audio_test
