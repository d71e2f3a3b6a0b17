/*
 * Decodes WAVE files built in memory and checks the samples, the frame counts and the error texts.
 * Good layouts and broken files each run from a table through DecodeWav, which reports failure by
 * returning false with a reason in the error string. The last test calls ReadWavLayout with a
 * prefix and a separate total size, which is how a long file can be located without loading its
 * samples.
 */
#include "WavBytes.h"

#include "engine/audio/WavDecoder.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace audiotest;

TEST(WavDecoder, ReadsPcmLayouts) {
    struct Case {
        const char* name;
        std::string bytes;
        int channels, rate;
        std::vector<int16_t> samples;
    };
    std::string extensible = Fmt(1, 8000, 16, 0xFFFE);
    // The 22 counts the bytes after this field: 2 + 4 + 2 + 14. Together with the 16 bytes from
    // Fmt and the field itself the body is 40 bytes long.
    Put16(extensible, 22); // extension size, valid bits, channel mask, then the sub-format GUID
    Put16(extensible, 16);
    Put32(extensible, 4);
    Put16(extensible, 1);
    extensible += std::string(14, '\0');
    // An 8-bit sample is unsigned with its middle at 128 and becomes (byte - 128) * 256, so 0x80
    // gives 0 and 0xFF gives 127 * 256 = 32512. Those byte strings are given with an explicit
    // length, since a zero byte would otherwise end the literal.
    const std::vector<Case> cases = {
        {"16-bit mono", Wav16(1, 44100, {0, 1000, -1000, 32767}), 1, 44100, {0, 1000, -1000, 32767}},
        {"16-bit stereo", Wav16(2, 22050, {1, -1, 2, -2}), 2, 22050, {1, -1, 2, -2}},
        {"8-bit unsigned mono",
         Riff(Chunk("fmt ", Fmt(1, 8000, 8)) + Chunk("data", std::string("\x80\xFF\x00", 3))),
         1,
         8000,
         {0, 127 * 256, -128 * 256}},
        {"8-bit stereo",
         Riff(Chunk("fmt ", Fmt(2, 11025, 8)) + Chunk("data", std::string("\x80\x81", 2))),
         2,
         11025,
         {0, 256}},
        {"odd-sized chunk before fmt is padded and skipped",
         Riff(Chunk("LIST", "abc") + Chunk("fmt ", Fmt(1, 8000, 16)) + Chunk("data", Samples16({7}))),
         1,
         8000,
         {7}},
        {"extensible header with a PCM sub-format",
         Riff(Chunk("fmt ", extensible) + Chunk("data", Samples16({5, 6}))),
         1,
         8000,
         {5, 6}},
        {"empty data chunk", Wav16(1, 8000, {}), 1, 8000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmData pcm;
        std::string error;
        ASSERT_TRUE(DecodeWav(c.bytes, pcm, error)) << error;
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.sampleRate, c.rate);
        EXPECT_EQ(pcm.samples, c.samples);
    }
}

TEST(WavDecoder, LengthCountsFramesNotSamples) {
    PcmData pcm;
    std::string error;
    // 3000 samples in two channels are 1500 frames, and at 1000 frames a second they last 1.5 s.
    ASSERT_TRUE(DecodeWav(Wav16(2, 1000, std::vector<int16_t>(3000)), pcm, error));
    EXPECT_EQ(pcm.frameCount(), 1500u);
    EXPECT_FLOAT_EQ(pcm.lengthSeconds(), 1.5f);
}

TEST(WavDecoder, RefusesBrokenFilesSayingWhy) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    std::string good = Wav16(1, 8000, {1, 2, 3, 4});
    // The body holds two samples, 4 bytes, while its header claims 88200.
    std::string lyingData = Riff(Chunk("fmt ", Fmt(1, 8000, 16)) + Chunk("data", Samples16({1, 2}), 88200));
    std::string lyingAlign = Fmt(2, 8000, 16);
    // Byte 12 is the low byte of the block align, after the tag (2), channels (2), rate (4) and
    // byte rate (4). Two 16-bit channels need 4.
    lyingAlign[12] = 3;
    const std::vector<Case> cases = {
        {"empty", "", "not a WAVE file"},
        {"other format", std::string("RIFF\x04\0\0\0AVI ", 12), "not a WAVE file"},
        {"truncated file", good.substr(0, good.size() - 3), "truncated"},
        {"data chunk claims more than follows", lyingData, "data chunk claims 88200 bytes but only 4 follow"},
        {"no fmt chunk", Riff(Chunk("data", Samples16({1}))), "data chunk comes before the fmt chunk"},
        {"no data chunk", Riff(Chunk("fmt ", Fmt(1, 8000, 16))), "no data chunk"},
        {"nothing after the header", Riff(""), "no fmt chunk"},
        {"short fmt chunk", Riff(Chunk("fmt ", "abcd")), "fmt chunk is 4 bytes"},
        {"compressed", Riff(Chunk("fmt ", Fmt(1, 8000, 16, 85)) + Chunk("data", "")), "encoding 85"},
        {"24-bit", Riff(Chunk("fmt ", Fmt(1, 8000, 24)) + Chunk("data", "")), "24-bit samples"},
        {"six channels", Riff(Chunk("fmt ", Fmt(6, 8000, 16)) + Chunk("data", "")), "6 channels"},
        {"zero sample rate", Riff(Chunk("fmt ", Fmt(1, 0, 16)) + Chunk("data", "")), "sample rate 0"},
        {"block align lies", Riff(Chunk("fmt ", lyingAlign) + Chunk("data", "")), "block align 3"},
        {"half a stereo frame", Wav16(2, 8000, {1, 2, 3}), "not a whole number of 4-byte frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmData pcm;
        // A marker value, so that a decoder writing to its output before it has accepted the file
        // would be noticed.
        pcm.sampleRate = 1234;
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, pcm, error));
        // The table holds just the telling part of each message, so this is a substring search.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(pcm.sampleRate, 1234) << "left untouched";
    }
}

TEST(WavDecoder, LayoutIsFoundFromTheFirstBytesOfALongFile) {
    // The RIFF header ends at byte 12, the LIST chunk at 50, the fmt chunk at 74 and the data
    // header at 82. A 90-byte prefix therefore reaches the samples, while one of 60 cuts the fmt
    // chunk in two.
    std::string bytes = Riff(Chunk("LIST", std::string(30, 'x')) + Chunk("fmt ", Fmt(2, 8000, 16)) +
                             Chunk("data", Samples16(std::vector<int16_t>(2000))));
    WavLayout layout;
    std::string error;
    ASSERT_TRUE(ReadWavLayout(std::string_view(bytes).substr(0, 90), bytes.size(), layout, error)) << error;
    EXPECT_EQ(layout.channels, 2);
    EXPECT_EQ(layout.frameCount, 1000u);
    EXPECT_EQ(bytes.substr(size_t(layout.dataStart) - 8, 4), "data");

    EXPECT_FALSE(ReadWavLayout(std::string_view(bytes).substr(0, 60), bytes.size(), layout, error))
        << "the fmt chunk is not all there";
    EXPECT_NE(error.find("header goes on past the first 60 bytes"), std::string::npos) << error;
    // The chunks need 82 + 4000 = 4082 bytes, so a total of 500 cannot hold them even though the
    // header itself is readable.
    EXPECT_FALSE(ReadWavLayout(std::string_view(bytes).substr(0, 90), 500, layout, error));
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
}
