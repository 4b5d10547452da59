// The key of one whole CSI or SS3 sequence, as the key decoder has collected
// it: every built-in form the decoder's header lists, nothing of curses.
#pragma once

#include <cstdint>
#include <string>

namespace terminal {

// What a whole sequence is.
struct SequenceKey {
    bool is_key = false;    // false: a report, a key release, an unknown form
    std::uint16_t word = 0; // the PC's word for the key; 0 when it has none
};

// `seq` runs from its Esc to its final byte, in the 7-bit form (`ESC [`,
// `ESC O`); `alt`: an Esc came before it, so Alt is held with the key.
SequenceKey sequence_key(const std::string& seq, bool alt);

} // namespace terminal
