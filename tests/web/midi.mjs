// Small standard MIDI files made for a test: each track a list of
// [delta ticks, ...event bytes], ended by the end-of-track event.
const number = value => {
  const bytes = [value & 0x7f];
  while ((value >>= 7))
    bytes.unshift(0x80 | value & 0x7f);
  return bytes;
};

export function midiFile(tracks, division = 480) {
  const header = [0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, tracks.length > 1 ? 1 : 0, 0, tracks.length,
    division >> 8, division & 0xff];
  const chunks = tracks.map(events => {
    const body = events.flatMap(([delta, ...event]) => [...number(delta), ...event]).concat([0, 0xff, 0x2f, 0]);
    const length = body.length;
    return [0x4d, 0x54, 0x72, 0x6b, length >>> 24, length >> 16 & 0xff, length >> 8 & 0xff, length & 0xff, ...body];
  });
  return Uint8Array.from(header.concat(...chunks));
}
