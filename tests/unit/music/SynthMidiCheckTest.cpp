#include "TestMidi.h"

#include "platform/midi/SynthMidiCheck.h"

#include <gtest/gtest.h>

using namespace testmidi;

namespace {

struct Fault {
    std::string name;
    Bytes bytes;
    std::string expected; // a fragment of the reason
};

std::vector<Fault> faults()
{
    const Bytes note = oneNote;
    return {
        {"Garbage", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 1, 2}, "«MThd»"},
        {"HeaderCut", prefix(header(1, 1), 10), "l'intestazione è incompleta"},
        {"HeaderOfEightBytes", header(1, 1, 96, 8) + chunk("MTrk", note), "8 byte invece di 6"},
        {"FormatThree", header(3, 1) + chunk("MTrk", note), "formato MIDI 3"},
        {"NoTracks", header(1, 0), "non contiene tracce"},
        {"FormatZeroWithTwoTracks", header(0, 2) + chunk("MTrk", note) + chunk("MTrk", note), "formato 0"},
        {"TooManyTracks", header(1, 128), "128 tracce"},
        {"SmpteTime", header(1, 1, 0xE728) + chunk("MTrk", note), "SMPTE"},
        {"ZeroDivision", header(1, 1, 0) + chunk("MTrk", note), "zero"},
        {"TrackMissing", header(1, 2) + chunk("MTrk", note), "dichiara 2 tracce ma ne contiene 1"},
        {"TrackLongerThanFile", header(1, 1) + Bytes{'M', 'T', 'r', 'k', 0, 0, 1, 0} + note, "traccia 1 di 1 è incompleta"},
        {"EventCutByChunkEnd", file({Bytes{0x00, 0x90, 60}}), "si interrompe a metà"},
        {"MetaCutByChunkEnd", file({Bytes{0x00, 0xFF, 0x01, 0x10, 'a'}}), "si interrompe a metà"},
        {"DataWithoutStatus", file({Bytes{0x00, 60, 100} + endOfTrack}), "dati senza"},
        {"StatusInsteadOfData", file({Bytes{0x00, 0x90, 60, 0x80, 60, 64} + endOfTrack}), "incompleto"},
        {"FiveByteDelta", file({Bytes{0x81, 0x81, 0x81, 0x81, 0x00, 0x90, 60, 100} + endOfTrack}), "lunghezza non valida"},
        {"TempoOfTwoBytes", file({Bytes{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1} + endOfTrack}), "lunghezza errata"},
        {"ZeroTempo", file({Bytes{0x00, 0xFF, 0x51, 0x03, 0, 0, 0} + endOfTrack}), "tempo nullo"},
        {"LongEndOfTrack", file({Bytes{0x00, 0xFF, 0x2F, 0x01, 0x00}}), "lunghezza errata"},
        {"EscapeEvent", file({Bytes{0x00, 0xF7, 0x01, 0xF8} + endOfTrack}), "F7"},
        {"SystemMessage", file({Bytes{0x00, 0xF2, 0x00, 0x00} + endOfTrack}), "messaggio di sistema"},
        {"DataAfterMeta", file({Bytes{0x00, 0xFF, 0x01, 0x00, 0x00, 60, 100} + endOfTrack}), "dati senza"},
        {"UnreadableChunk", header(1, 1) + chunk("\x01\x02\x03\x04", note), "illeggibile"},
    };
}

class RefusedFile : public testing::TestWithParam<Fault> {};

TEST_P(RefusedFile, IsRefusedWithItsReason)
{
    EXPECT_NE(SynthMidiCheck::problemWith(GetParam().bytes).find(GetParam().expected), std::string::npos)
        << "reason given: " << SynthMidiCheck::problemWith(GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedFile, testing::ValuesIn(faults()),
                         [](const auto& info) { return info.param.name; });

class AcceptedFile : public testing::TestWithParam<Sample> {};

TEST_P(AcceptedFile, PassesTheCheck)
{
    EXPECT_EQ(SynthMidiCheck::problemWith(GetParam().bytes), "");
}

INSTANTIATE_TEST_SUITE_P(OddButSound, AcceptedFile, testing::ValuesIn(oddButSound()),
                         [](const auto& info) { return info.param.name; });

TEST(SynthMidiCheck, AcceptsTheTitleMusic)
{
    const Bytes music = readFile(MUSIC_FILE);
    ASSERT_GT(music.size(), 100u);
    EXPECT_EQ(SynthMidiCheck::problemWith(music), "");
}

// However the title music is cut short, by a failed copy or a full disk, it is refused.
TEST(SynthMidiCheck, RefusesEveryTruncationOfTheTitleMusic)
{
    const Bytes music = readFile(MUSIC_FILE);
    for (std::size_t length = 0; length < music.size(); ++length) {
        const std::span<const std::uint8_t> cut(music.data(), length);
        ASSERT_NE(SynthMidiCheck::problemWith(cut), "") << "accepted the first " << length << " bytes";
    }
}

} // namespace
