// The terminal host's key decoder, driven by arbitrary bytes with pauses
// between them, as a terminal (or line noise) might send them. The first
// byte chooses UTF-8 or not and whether a terminal description's keys are
// known; then each chunk is a length byte (the count in its low six bits,
// the chunk fed 16 times over when bit 6 is set, a pause after it when the
// top bit is) and that many bytes.
//
// Checked: the bytes held stay within their bound after every byte; the wait
// is "none" exactly when nothing is held; after a pause nothing is held; no
// word is 0; and a whole key fed after everything else and a pause comes out
// as that key and nothing more.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "key_decoder.h"

namespace {

[[noreturn]] void fail(const char* what, std::size_t at) {
    std::fprintf(stderr, "invariant broken at input byte %zu: %s\n", at, what);
    std::abort();
}

void check_held(const terminal::KeyDecoder& d, std::size_t at) {
    if (d.pending_bytes() > terminal::KeyDecoder::MAX_STRING + 3) fail("too many bytes held", at);
    if ((d.delay_ms() < 0) != (d.pending_bytes() == 0))
        fail("a wait without bytes held, or bytes held without a wait", at);
}

void drain(terminal::KeyDecoder& d, std::size_t at) {
    for (std::uint16_t w = 0; d.take(w);)
        if (w == 0) fail("a key word of 0", at);
}

struct Key {
    const char* bytes;
    std::uint16_t word;
};
constexpr Key whole_keys[] = {
    {"\x1b[1;5C", 0x7400}, {"a", 0x1E61},      {"\x1b[9;5u", 0x9400}, {"\x1bOP", 0x3B00},
    {"\x1b[3~", 0x5300},   {"\x1b[M", 0x3B00}, {"\r", 0x1C0D},        {"\x1bx", 0x2D00},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool utf8 = (data[0] & 1) != 0;
    const bool description = (data[0] & 2) != 0;
    terminal::KeyDecoder d(utf8, 25);
    if (description) { // cons25's F1, whose bytes begin the X10 mouse report
        d.add_sequence("\x1b[M", keys::TermKey::F1);
        d.add_sequence("\x1bOX", keys::TermKey::F9);
    }
    std::size_t at = 1;
    while (at < size) {
        const std::uint8_t head = data[at++];
        const std::size_t count = std::min<std::size_t>(head & 0x3F, size - at);
        for (int times = (head & 0x40) != 0 ? 16 : 1; times > 0; --times)
            for (std::size_t i = 0; i < count; ++i) {
                d.feed(data[at + i]);
                check_held(d, at + i);
                drain(d, at + i);
            }
        at += count;
        if ((head & 0x80) != 0) {
            d.no_more_bytes();
            if (d.pending_bytes() != 0 || d.delay_ms() != -1) fail("bytes held after a pause", at);
            drain(d, at);
        }
    }
    d.no_more_bytes();
    drain(d, size);

    const Key& key = whole_keys[data[0] >> 5];
    if (!description && key.bytes == std::string("\x1b[M")) return 0; // a mouse report then
    for (const char* b = key.bytes; *b != 0; ++b)
        d.feed(static_cast<std::uint8_t>(*b));
    d.no_more_bytes();
    std::uint16_t w = 0;
    if (!d.take(w) || w != key.word) fail("a whole key after a pause came out wrong", size);
    if (d.take(w)) fail("a whole key after a pause came out with more", size);
    return 0;
}
