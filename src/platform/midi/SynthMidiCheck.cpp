#include "platform/midi/SynthMidiCheck.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

// FluidSynth reads the track count's low byte as a signed char.
constexpr std::uint32_t maxTracks = 127;
constexpr std::uint8_t metaEvent = 0xFF;
constexpr std::uint8_t sysExEvent = 0xF0;
constexpr std::uint8_t escapeEvent = 0xF7;
constexpr std::uint8_t endOfTrack = 0x2F;
constexpr std::uint8_t setTempo = 0x51;
constexpr std::uint32_t defaultTempo = 500'000; // microseconds a beat, 120 beats a minute

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (std::uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

// The meta events whose length FluidSynth insists on; any other length fails its load.
std::optional<std::size_t> requiredMetaLength(std::uint8_t type)
{
    switch (type) {
    case endOfTrack: return 0;
    case setTempo: return 3;
    case 0x54: return 5; // SMPTE offset
    case 0x58: return 4; // time signature
    case 0x59: return 2; // key signature
    default: return std::nullopt;
    }
}

// Tempo changes by the tick they fall on; every track's changes apply to the whole piece.
using TempoMap = std::multimap<std::uint64_t, std::uint32_t>;

struct TrackWalk {
    std::span<const std::uint8_t> bytes;
    std::string where;
    TempoMap& tempos;
    std::size_t pos = 0;
    std::uint64_t tick = 0; // of the last event read

    std::string truncated() const { return "il file è troncato: " + where + " si interrompe a metà di un evento"; }
    std::string broken(const std::string& what) const { return "il file è danneggiato: " + where + " " + what; }

    // A variable-length quantity of at most four bytes, as the format allows.
    std::optional<std::string> readLength(std::size_t& value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos >= bytes.size())
                return truncated();
            const std::uint8_t byte = bytes[pos++];
            value = value << 7 | (byte & 0x7Fu);
            if (!(byte & 0x80))
                return std::nullopt;
        }
        return broken("contiene un numero di lunghezza non valida");
    }

    std::optional<std::string> skip(std::size_t count)
    {
        if (count > bytes.size() - pos)
            return truncated();
        pos += count;
        return std::nullopt;
    }

    std::optional<std::string> meta()
    {
        if (pos >= bytes.size())
            return truncated();
        const std::uint8_t type = bytes[pos++];
        if (type & 0x80)
            return broken("contiene un meta-evento di tipo non valido");
        std::size_t length = 0;
        if (auto problem = readLength(length))
            return problem;
        const std::size_t start = pos;
        if (auto problem = skip(length))
            return problem;
        if (auto required = requiredMetaLength(type); required && *required != length)
            return broken("contiene un meta-evento di lunghezza errata");
        if (type == setTempo) {
            const std::uint32_t tempo = bigEndian(bytes.subspan(start, length));
            if (tempo == 0)
                return broken("imposta un tempo nullo");
            tempos.emplace(tick, tempo);
        }
        return std::nullopt;
    }

    std::optional<std::string> channelMessage(std::uint8_t status)
    {
        const std::uint8_t kind = status & 0xF0;
        const std::size_t dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        for (std::size_t i = 0; i < dataBytes; ++i) {
            if (pos >= bytes.size())
                return truncated();
            if (bytes[pos++] & 0x80)
                return broken("contiene un messaggio MIDI incompleto");
        }
        return std::nullopt;
    }

    // Bytes after the end-of-track event are ignored, as FluidSynth skips them too; a
    // track without one simply ends with its chunk.
    std::optional<std::string> run()
    {
        std::uint8_t running = 0;
        while (pos < bytes.size()) {
            std::size_t delta = 0;
            if (auto problem = readLength(delta))
                return problem;
            tick += delta;
            if (pos >= bytes.size())
                return truncated();
            std::uint8_t status = bytes[pos];
            if (status & 0x80)
                ++pos;
            else if (running)
                status = running;
            else
                return broken("contiene dati senza un evento a cui appartengano");

            if (status == metaEvent) {
                const bool last = pos < bytes.size() && bytes[pos] == endOfTrack;
                if (auto problem = meta())
                    return problem;
                if (last)
                    return std::nullopt;
                running = 0;
            } else if (status == sysExEvent) {
                std::size_t length = 0;
                if (auto problem = readLength(length))
                    return problem;
                if (auto problem = skip(length))
                    return problem;
                running = 0;
            } else if (status == escapeEvent) {
                return broken("contiene un evento di escape (F7), che il lettore non supporta");
            } else if (status > sysExEvent) {
                return broken("contiene un messaggio di sistema che non può stare in un file");
            } else {
                if (auto problem = channelMessage(status))
                    return problem;
                running = status;
            }
        }
        return std::nullopt;
    }
};

std::string tracksCount(std::uint32_t count)
{
    return count == 1 ? std::string("una traccia") : std::to_string(count) + " tracce";
}

bool isChunkName(std::span<const std::uint8_t> id)
{
    return std::all_of(id.begin(), id.end(), [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
}

std::string headerProblem(std::span<const std::uint8_t> data)
{
    static constexpr std::uint8_t magic[] = {'M', 'T', 'h', 'd'};
    if (data.size() < 4 || !std::equal(std::begin(magic), std::end(magic), data.begin()))
        return "non è un file MIDI standard (non comincia con l'intestazione «MThd»)";
    if (data.size() < 14)
        return "il file è troncato: l'intestazione è incompleta";
    const std::uint32_t length = bigEndian(data.subspan(4, 4));
    const std::uint32_t format = bigEndian(data.subspan(8, 2));
    const std::uint32_t tracks = bigEndian(data.subspan(10, 2));
    const std::uint32_t division = bigEndian(data.subspan(12, 2));
    if (length != 6)
        return "l'intestazione dichiara " + std::to_string(length) + " byte invece di 6, e il lettore non la accetta";
    if (format > 2)
        return "il formato MIDI " + std::to_string(format) + " non esiste (esistono solo 0, 1 e 2)";
    if (tracks == 0)
        return "il file non contiene tracce";
    if (format == 0 && tracks != 1)
        return "un file di formato 0 ha una sola traccia, questo ne dichiara " + std::to_string(tracks);
    if (tracks > maxTracks)
        return "il file ha " + tracksCount(tracks) + ", più delle " + std::to_string(maxTracks)
            + " che il lettore accetta";
    if (division & 0x8000)
        return "il tempo è espresso in fotogrammi SMPTE, che il lettore non supporta";
    if (division == 0)
        return "la risoluzione del tempo è zero";
    return {};
}

double secondsAt(std::uint64_t lastTick, std::uint32_t division, const TempoMap& tempos)
{
    double microseconds = 0;
    std::uint64_t from = 0;
    std::uint32_t tempo = defaultTempo;
    for (const auto& [tick, next] : tempos) {
        if (tick >= lastTick)
            break;
        microseconds += static_cast<double>(tick - from) * tempo / division;
        from = tick;
        tempo = next;
    }
    microseconds += static_cast<double>(lastTick - from) * tempo / division;
    return microseconds / 1e6;
}

} // namespace

std::string SynthMidiCheck::problemWith(std::span<const std::uint8_t> data)
{
    return examine(data).problem;
}

SynthMidiCheck::Examined SynthMidiCheck::examine(std::span<const std::uint8_t> data)
{
    Examined result;
    result.problem = walk(data, result);
    if (!result.problem.empty())
        result.tracks.clear();
    return result;
}

std::string SynthMidiCheck::walk(std::span<const std::uint8_t> data, Examined& result)
{
    if (std::string problem = headerProblem(data); !problem.empty())
        return problem;
    constexpr std::size_t headerSize = 14;
    result.tracks.assign(data.begin(), data.begin() + headerSize);
    TempoMap tempos;
    std::uint64_t lastTick = 0;
    const std::uint32_t tracks = bigEndian(data.subspan(10, 2));
    std::size_t pos = headerSize;
    std::uint32_t found = 0;
    const std::string missing = "il file è troncato: dichiara " + tracksCount(tracks) + " ma ne contiene ";
    while (found < tracks) {
        if (data.size() - pos < 8)
            return missing + std::to_string(found);
        const auto id = data.subspan(pos, 4);
        if (!isChunkName(id))
            return "il file è danneggiato: "
                + (found ? "dopo la traccia " + std::to_string(found) : std::string("dopo l'intestazione"))
                + " c'è un blocco illeggibile";
        const std::uint32_t length = bigEndian(data.subspan(pos + 4, 4));
        const bool isTrack = std::equal(id.begin(), id.end(), "MTrk");
        pos += 8;
        if (length > data.size() - pos) {
            if (isTrack)
                return "il file è troncato: la traccia " + std::to_string(found + 1) + " di " + std::to_string(tracks)
                    + " è incompleta";
            return missing + std::to_string(found);
        }
        if (isTrack) {
            ++found;
            TrackWalk track{data.subspan(pos, length), "la traccia " + std::to_string(found), tempos};
            if (auto problem = track.run())
                return *problem;
            lastTick = std::max(lastTick, track.tick);
            const auto whole = data.subspan(pos - 8, length + 8);
            result.tracks.insert(result.tracks.end(), whole.begin(), whole.end());
        }
        pos += length;
    }
    result.lastTick = lastTick;
    result.seconds = secondsAt(lastTick, bigEndian(data.subspan(12, 2)), tempos);
    return {};
}
