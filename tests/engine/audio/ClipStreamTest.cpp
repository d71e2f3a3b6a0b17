// The refill and loop logic of streamed clips, on files of a few frames read in blocks of a few.
#include "WavBytes.h"

#include "engine/audio/ClipStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

using namespace engine;
using namespace audiotest;

namespace {

// Each test writes its own WAVE file and streams it back. Clip() records the file in path_ and
// TearDown() deletes it, so a test holds one file at a time: a second call of Clip() writes over
// the first.
class StreamedFile : public testing::Test {
protected:
    // Removing a file that is already gone just returns false, so a test may delete its file
    // early.
    void TearDown() override { std::filesystem::remove(path_); }

    // A streamed clip of the file; the layout is read from its first 64 bytes, as the cache does.
    AudioClip Clip(const std::string& bytes) {
        path_ = (std::filesystem::temp_directory_path() /
                 ("brimble_stream_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav"))
                    .string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a ClipStream opens it.
        std::ofstream(path_, std::ios::binary) << bytes;
        WavLayout layout;
        std::string error;
        // The full size goes in beside the prefix because the prefix does not show how long the
        // file is. The longest header used here takes 12 + 12 + 24 + 8 = 56 bytes, within the 64.
        // It is an EXPECT because gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(ReadWavLayout(std::string_view(bytes).substr(0, 64), bytes.size(), layout, error))
            << error;
        return AudioClip("test/song", path_, layout);
    }
    // Frames 0, 1, 2, … of a mono clip: each sample tells where it came from.
    static std::string Ramp(int frames) {
        std::vector<int16_t> samples(static_cast<size_t>(frames));
        std::iota(samples.begin(), samples.end(), int16_t(0));
        return Wav16(1, 1000, samples);
    }
    // Fills one block of `frames` and returns its samples.
    static std::vector<int16_t> Block(ClipStream& s, size_t frames, bool loop) {
        std::vector<int16_t> out(frames);
        // FillBlock returns frames, and shrinking to that count works because the clips read this
        // way are mono, with one sample per frame.
        out.resize(s.FillBlock(out, loop));
        return out;
    }

    std::string path_;
};

using V = std::vector<int16_t>;

} // namespace

TEST_F(StreamedFile, BlocksReadTheSameSamplesAsDecodingWhole) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string bytes8(21, '\0');
    for (size_t i = 0; i < bytes8.size(); ++i) bytes8[i] = char(i * 12);
    const Case cases[] = {
        {"16-bit mono", Wav16(1, 8000, {5, -5, 300, -300, 32767, -32768, 1})},
        {"16-bit stereo", Wav16(2, 8000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        {"8-bit stereo after a list chunk",
         Riff(Chunk("LIST", "abc") + Chunk("fmt ", Fmt(2, 8000, 8)) + Chunk("data", bytes8.substr(0, 20)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmData whole;
        std::string error;
        ASSERT_TRUE(DecodeWav(c.bytes, whole, error)) << error;
        AudioClip clip = Clip(c.bytes);
        ClipStream stream;
        ASSERT_TRUE(stream.Start(clip));
        // Room for three frames cuts the clips unevenly: 7 frames come as 3, 3, 1, then 5 as 3, 2
        // and 10 as 3, 3, 3, 1.
        V streamed, block(size_t(3 * whole.channels));
        while (size_t frames = stream.FillBlock(block, false)) {
            streamed.insert(streamed.end(), block.begin(), block.begin() + long(frames) * whole.channels);
            // Frees the block's place in the queue. A full queue also gives 0 frames, which would
            // end this loop as if the clip were over.
            stream.BlockPlayed();
        }
        EXPECT_EQ(streamed, whole.samples);
        EXPECT_TRUE(stream.exhausted());
    }
}

TEST_F(StreamedFile, ClipThatDoesNotLoopEndsAfterItsLastBlock) {
    AudioClip clip = Clip(Ramp(10));
    ClipStream stream;
    ASSERT_TRUE(stream.Start(clip));
    EXPECT_EQ(Block(stream, 4, false), (V{0, 1, 2, 3}));
    EXPECT_EQ(Block(stream, 4, false), (V{4, 5, 6, 7}));
    EXPECT_EQ(Block(stream, 4, false), (V{8, 9}));
    EXPECT_TRUE(stream.exhausted());
    EXPECT_EQ(Block(stream, 4, false), V{});
    // The empty fill above queued nothing, so the count stays at the three blocks that held
    // samples.
    EXPECT_EQ(stream.queuedBlocks(), 3) << "the last blocks still play";
    EXPECT_EQ(stream.Position(9), 9u);
}

TEST_F(StreamedFile, LoopingClipWrapsInsideABlockAndRefillsAsBlocksArePlayed) {
    AudioClip clip = Clip(Ramp(10));
    ClipStream stream;
    ASSERT_TRUE(stream.Start(clip));
    EXPECT_EQ(Block(stream, 4, true), (V{0, 1, 2, 3}));
    EXPECT_EQ(Block(stream, 4, true), (V{4, 5, 6, 7}));
    EXPECT_EQ(Block(stream, 4, true), (V{8, 9, 0, 1})) << "no gap at the loop";
    EXPECT_EQ(Block(stream, 4, true), (V{2, 3, 4, 5}));
    EXPECT_EQ(Block(stream, 4, true), V{}) << "the queue is full";
    EXPECT_FALSE(stream.exhausted());

    EXPECT_EQ(stream.Position(6), 6u);
    stream.BlockPlayed();
    stream.BlockPlayed();
    // The argument counts from the start of the oldest queued block. With two blocks played that
    // is {8, 9, 0, 1}, so offset 1 is frame 9 and offset 3 wraps to 8 + 3 - 10 = 1.
    EXPECT_EQ(stream.Position(1), 9u) << "one frame into the block that wraps";
    EXPECT_EQ(stream.Position(3), 1u);
    EXPECT_EQ(Block(stream, 4, true), (V{6, 7, 8, 9}));
    EXPECT_EQ(Block(stream, 4, true), (V{0, 1, 2, 3}));

    stream.Start(clip); // played again: from the start, with an empty queue
    EXPECT_EQ(stream.queuedBlocks(), 0);
    EXPECT_EQ(Block(stream, 3, true), (V{0, 1, 2}));
}

TEST_F(StreamedFile, FileThatBreaksOffEndsTheStreamEvenWhenLooping) {
    std::string bytes = Ramp(10);
    AudioClip clip = Clip(bytes);
    // Eight bytes are four 16-bit mono frames. The clip's layout still counts 10 frames, so the
    // stream meets the end of the file after frame 5.
    std::filesystem::resize_file(path_, bytes.size() - 8); // the last four frames are gone
    ClipStream stream;
    ASSERT_TRUE(stream.Start(clip));
    EXPECT_EQ(Block(stream, 4, true), (V{0, 1, 2, 3}));
    EXPECT_EQ(Block(stream, 4, true), (V{4, 5}));
    EXPECT_TRUE(stream.exhausted());

    std::filesystem::remove(path_);
    EXPECT_FALSE(stream.Start(clip)) << "a file gone since the clip loaded";
    EXPECT_EQ(Block(stream, 4, true), V{});
}
