#include "Mutator.h"

#include <utility>

namespace {

std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8
        | bytes[at + 3];
}

void appendVariable(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    std::uint8_t groups[4];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value && count < 4);
    while (count-- > 0)
        out.push_back(static_cast<std::uint8_t>(groups[count] | (count ? 0x80 : 0)));
}

std::size_t dataBytes(std::uint8_t status)
{
    const std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

} // namespace

Mutator::Mutator(Bytes original, std::uint32_t seed)
    : original_(std::move(original)), random_(seed)
{
    index();
}

// The original is valid, so its walk needs no checks beyond staying inside it.
void Mutator::index()
{
    std::size_t pos = 14;
    while (pos + 8 <= original_.size()) {
        const std::size_t end = pos + 8 + bigEndian(original_, pos + 4);
        tracks_.push_back({pos, end});
        std::size_t at = pos + 8;
        std::uint8_t running = 0;
        while (at < end) {
            Event event{at, 0, 0, 0};
            while (original_[at] & 0x80)
                ++at;
            ++at;
            std::uint8_t status = original_[at];
            if (status & 0x80) {
                event.status = at++;
            } else {
                status = running;
            }
            if (status == 0xFF) {
                at += 1;
                std::size_t length = 0;
                while (original_[at] & 0x80)
                    length = length << 7 | (original_[at++] & 0x7F);
                length = length << 7 | original_[at++];
                at += length;
            } else if (status == 0xF0) {
                std::size_t length = 0;
                while (original_[at] & 0x80)
                    length = length << 7 | (original_[at++] & 0x7F);
                length = length << 7 | original_[at++];
                at += length;
            } else {
                at += dataBytes(status);
                running = status;
            }
            event.end = at;
            event.running = status;
            events_.push_back(event);
        }
        pos = end;
    }
}

std::size_t Mutator::below(std::size_t bound)
{
    return bound ? std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_) : 0;
}

const Mutator::Event& Mutator::anyEvent()
{
    return events_[below(events_.size())];
}

Mutator::Bytes Mutator::body(std::size_t track) const
{
    return Bytes(original_.begin() + static_cast<std::ptrdiff_t>(tracks_[track].header + 8),
                 original_.begin() + static_cast<std::ptrdiff_t>(tracks_[track].end));
}

// The file with one track's body replaced and its length set to match: still valid.
Mutator::Bytes Mutator::withTrackBody(std::size_t track, const Bytes& body) const
{
    const Track& chosen = tracks_[track];
    Bytes out(original_.begin(), original_.begin() + static_cast<std::ptrdiff_t>(chosen.header + 4));
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(body.size() >> shift));
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), original_.begin() + static_cast<std::ptrdiff_t>(chosen.end), original_.end());
    return out;
}

Mutator::Bytes Mutator::spliced(std::size_t at, std::size_t count, const Bytes& with) const
{
    std::size_t track = 0;
    while (tracks_[track].end <= at)
        ++track;
    Bytes changed = body(track);
    const auto from = changed.begin() + static_cast<std::ptrdiff_t>(at - tracks_[track].header - 8);
    changed.insert(changed.erase(from, from + static_cast<std::ptrdiff_t>(count)), with.begin(), with.end());
    return withTrackBody(track, changed);
}

Mutator::Mutant Mutator::next()
{
    using Make = Mutant (Mutator::*)();
    // The byte faults often, the hostile files now and then.
    static constexpr Make kinds[] = {
        &Mutator::flipBits,     &Mutator::flipBits,      &Mutator::flipBits,      &Mutator::insertBytes,
        &Mutator::deleteBytes,  &Mutator::chunkLength,   &Mutator::deltaTime,     &Mutator::deltaTime,
        &Mutator::runningStatus, &Mutator::runningStatus, &Mutator::truncate,     &Mutator::sysExFlood,
        &Mutator::extremeTempo, &Mutator::thousandsOfEvents, &Mutator::heldNotes,
    };
    return (this->*kinds[below(std::size(kinds))])();
}

Mutator::Mutant Mutator::flipBits()
{
    Bytes bytes = original_;
    const std::size_t flips = 1 + below(8);
    for (std::size_t i = 0; i < flips; ++i)
        bytes[below(bytes.size())] ^= static_cast<std::uint8_t>(1u << below(8));
    return {"bit flips", bytes};
}

Mutator::Mutant Mutator::insertBytes()
{
    Bytes bytes = original_;
    const std::size_t at = below(bytes.size() + 1);
    const std::size_t count = 1 + below(4);
    for (std::size_t i = 0; i < count; ++i)
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(below(256)));
    return {"inserted bytes", bytes};
}

Mutator::Mutant Mutator::deleteBytes()
{
    Bytes bytes = original_;
    const std::size_t at = below(bytes.size());
    const std::size_t count = std::min<std::size_t>(1 + below(4), bytes.size() - at);
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
    return {"deleted bytes", bytes};
}

Mutator::Mutant Mutator::chunkLength()
{
    Bytes bytes = original_;
    const std::size_t at = tracks_[below(tracks_.size())].header + 4;
    std::uint32_t length = bigEndian(bytes, at);
    switch (below(3)) {
    case 0: length += static_cast<std::uint32_t>(below(9)) - 4; break;
    case 1: length = static_cast<std::uint32_t>(below(1u << 31)); break;
    default: length = 0; break;
    }
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    return {"chunk length", bytes};
}

// A new delta time, of any size or unfinished, in place of an event's own.
Mutator::Mutant Mutator::deltaTime()
{
    const Event& event = anyEvent();
    std::size_t old = event.delta;
    while (original_[old] & 0x80)
        ++old;
    Bytes delta;
    if (below(4) == 0)
        delta.assign(1 + below(5), 0x81); // continuation bytes without an end
    else
        appendVariable(delta, static_cast<std::uint32_t>(below(1u << (7 * (1 + below(4))))));
    return {"delta time", spliced(event.delta, old + 1 - event.delta, delta)};
}

// An explicit status byte taken out (the event falls under the status before it) or
// one of running status replaced by a data byte.
Mutator::Mutant Mutator::runningStatus()
{
    const Event& event = anyEvent();
    if (event.status)
        return {"running status", spliced(event.status, 1, {})};
    return {"running status", spliced(event.end - 1, 1, {static_cast<std::uint8_t>(0x80 | below(0x70))})};
}

Mutator::Mutant Mutator::truncate()
{
    return {"truncation", Bytes(original_.begin(), original_.begin() + static_cast<std::ptrdiff_t>(below(original_.size())))};
}

Mutator::Mutant Mutator::sysExFlood()
{
    const std::size_t track = below(tracks_.size());
    Bytes flood;
    const std::size_t count = 500 + below(2000);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = 1 + below(120);
        flood.insert(flood.end(), {0x00, 0xF0});
        appendVariable(flood, static_cast<std::uint32_t>(length));
        for (std::size_t j = 0; j + 1 < length; ++j)
            flood.push_back(static_cast<std::uint8_t>(below(128)));
        flood.push_back(0xF7);
    }
    const Bytes rest = body(track);
    flood.insert(flood.end(), rest.begin(), rest.end());
    return {"sysex flood", withTrackBody(track, flood)};
}

// The fastest tempo the format allows and the slowest, in a burst at the start and
// again just before the first track's end.
Mutator::Mutant Mutator::extremeTempo()
{
    Bytes burst;
    const std::size_t count = 1 + below(500);
    for (std::size_t i = 0; i < count; ++i) {
        const bool fast = i % 2 == 0;
        burst.insert(burst.end(), {0x00, 0xFF, 0x51, 0x03});
        burst.insert(burst.end(), {fast ? std::uint8_t{0} : std::uint8_t{0xFF}, fast ? std::uint8_t{0} : std::uint8_t{0xFF},
                                   fast ? std::uint8_t{1} : std::uint8_t{0xFF}});
    }
    burst.insert(burst.end(), {0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x01});
    Bytes first = body(0);
    const Bytes endOfTrack{0x00, 0xFF, 0x2F, 0x00};
    first.insert(first.end() - static_cast<std::ptrdiff_t>(endOfTrack.size()), burst.begin(), burst.end());
    first.insert(first.begin(), burst.begin(), burst.end());
    return {"extreme tempo", withTrackBody(0, first)};
}

Mutator::Mutant Mutator::thousandsOfEvents()
{
    const std::size_t track = below(tracks_.size());
    Bytes events;
    const std::size_t count = 2000 + below(8000);
    const auto channel = static_cast<std::uint8_t>(below(16));
    events.insert(events.end(), {0x00, static_cast<std::uint8_t>(0x90 | channel)});
    for (std::size_t i = 0; i < count; ++i) {
        const auto note = static_cast<std::uint8_t>(below(128));
        if (i)
            events.push_back(static_cast<std::uint8_t>(below(3))); // running status, tiny deltas
        events.insert(events.end(), {note, static_cast<std::uint8_t>(1 + below(127)), 0x00, note, 0x00});
    }
    const Bytes rest = body(track);
    events.insert(events.end(), rest.begin(), rest.end());
    return {"thousands of events", withTrackBody(track, events)};
}

// Every note-off becomes a note-on, so that every note the piece plays is held.
Mutator::Mutant Mutator::heldNotes()
{
    Bytes bytes = original_;
    for (const Event& event : events_) {
        const std::uint8_t kind = event.running & 0xF0;
        if (kind != 0x80 && kind != 0x90)
            continue;
        if (event.status && kind == 0x80)
            bytes[event.status] = static_cast<std::uint8_t>(0x90 | (event.running & 0x0F));
        if (kind == 0x80 || bytes[event.end - 1] == 0)
            bytes[event.end - 1] = 100;
    }
    return {"held notes", bytes};
}
