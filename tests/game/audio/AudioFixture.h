#pragma once
// A world with a main camera at (1, 2, -10) and a fresh save store in the world's data directory
// (both audio switches on), for the sound and music players' tests.
#include "TestWorld.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GlobalSettings.h"
#include "game/save/Data.h"

#include <gtest/gtest.h>

namespace audio_test {

inline engine::AudioClipAsset Clip(const char* name) {
    return engine::AudioClipAsset(name);
}

struct AudioWorld : ::testing::Test {
    testing_support::TestWorld t;

    void SetUp() override {
        game::Data::Reopen();
        t.AddScene(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [1, 2, -10],
            "components": [{"type": "Camera"}, {"type": "BloomEffect"}]}]})");
    }
    void TearDown() override { game::Data::Close(); }
};

} // namespace audio_test
