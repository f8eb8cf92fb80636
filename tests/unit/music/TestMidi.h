#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <string>
#include <vector>

// Small standard MIDI files built byte by byte, to show the checker one fault at a time.
namespace testmidi {

using Bytes = std::vector<std::uint8_t>;

inline Bytes operator+(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

inline Bytes bigEndian(std::uint32_t value, int size)
{
    Bytes out;
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    return out;
}

inline Bytes prefix(const Bytes& bytes, std::size_t length)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

inline Bytes chunk(const std::string& id, const Bytes& body)
{
    return Bytes(id.begin(), id.end()) + bigEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

inline Bytes header(int format, int tracks, int division = 96, std::uint32_t length = 6)
{
    Bytes body = bigEndian(static_cast<std::uint32_t>(format), 2) + bigEndian(static_cast<std::uint32_t>(tracks), 2)
        + bigEndian(static_cast<std::uint32_t>(division), 2);
    body.resize(length);
    return Bytes{'M', 'T', 'h', 'd'} + bigEndian(length, 4) + body;
}

inline const Bytes endOfTrack{0x00, 0xFF, 0x2F, 0x00};
// Middle C for one beat on channel 1, then the end of the track.
inline const Bytes oneNote = Bytes{0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64} + endOfTrack;

inline Bytes file(std::initializer_list<Bytes> trackBodies, int format = 1)
{
    Bytes out = header(format, static_cast<int>(trackBodies.size()));
    for (const Bytes& body : trackBodies)
        out = out + chunk("MTrk", body);
    return out;
}

inline Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Sample {
    std::string name;
    Bytes bytes;
};

// Unusual but well-formed files: refusing them would refuse good music, and FluidSynth
// must play each of them without complaint.
inline std::vector<Sample> oddButSound()
{
    return {
        {"FormatZero", file({oneNote}, 0)},
        {"RunningStatus", file({Bytes{0x00, 0x90, 60, 100, 0x60, 60, 0, 0x00, 62, 90, 0x60, 62, 0} + endOfTrack})},
        {"NoEndOfTrack", file({Bytes{0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64}})},
        {"BytesAfterEndOfTrack", file({oneNote + Bytes{0xAA, 0xBB, 0xCC}})},
        {"ForeignChunkFirst", header(1, 1) + chunk("XFIH", {1, 2, 3}) + chunk("MTrk", oneNote)},
        {"SystemExclusive", file({Bytes{0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7} + oneNote})},
        {"TempoAndText", file({Bytes{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x01, 0x02, 'o', 'k'} + oneNote})},
        {"TrailingDataAfterLastTrack", file({oneNote}) + Bytes{0, 0, 0}},
    };
}

} // namespace testmidi
