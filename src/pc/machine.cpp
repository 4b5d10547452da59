/*
 * Holds the machine's state in variables private to this code: two 64 KiB video segments, the
 * mode, the cursor, one buffered key and a change counter. Callers reach a segment by number
 * through peek and poke, or get the page of the segment that belongs to the current mode. Pokes,
 * mode sets, scrolls and resets bump the counter. The first reset happens during static
 * initialisation, so a hook registered after it first runs at the next reset.
 */
#include <machine_state.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Each array spans a whole segment, so an offset masked with 0xFFFF cannot run past its end.
std::array<std::uint8_t, 65536> colour_mem{};
std::array<std::uint8_t, 65536> mono_mem{};
int mode = 3;
pc::Cursor cur;
pc::KeyBuffer keys;
unsigned long changes = 0;

std::uint8_t* segment_base(unsigned segment) {
    if (segment == pc::COLOUR_SEG) return colour_mem.data();
    if (segment == pc::MONO_SEG) return mono_mem.data();
    return nullptr;
}

// Built on first use: layers register from their own start-up code, in an
// order the language leaves open.
std::vector<void (*)()>& reset_hooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

void blank_page(std::uint8_t* page) {
    for (unsigned i = 0; i < pc::PAGE_BYTES; i += 2) {
        page[i] = ' ';
        page[i + 1] = 7;
    }
}

} // namespace

// Bytes 0x41 then 0x07 read as 0x0741, low byte first. A word at offset 0xFFFF takes its high byte
// from offset 0, and an unknown segment reads as 0.
int peek(unsigned segment, unsigned offset) {
    const std::uint8_t* base = segment_base(segment);
    if (base == nullptr) return 0;
    return base[offset & 0xFFFF] | (base[(offset + 1) & 0xFFFF] << 8);
}

void poke(unsigned segment, unsigned offset, int value) {
    std::uint8_t* base = segment_base(segment);
    if (base == nullptr) return;
    base[offset & 0xFFFF] = static_cast<std::uint8_t>(value & 0xFF);
    base[(offset + 1) & 0xFFFF] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    ++changes;
}

char peekb(unsigned segment, unsigned offset) {
    const std::uint8_t* base = segment_base(segment);
    if (base == nullptr) return 0;
    return static_cast<char>(base[offset & 0xFFFF]);
}

void pokeb(unsigned segment, unsigned offset, char value) {
    std::uint8_t* base = segment_base(segment);
    if (base == nullptr) return;
    base[offset & 0xFFFF] = static_cast<std::uint8_t>(value);
    ++changes;
}

namespace pc {

void reset_machine() {
    colour_mem.fill(0);
    mono_mem.fill(0);
    mode = 3;
    blank_page(colour_mem.data());
    cur = Cursor{};
    keys = KeyBuffer{};
    ++changes;
    for (void (*fn)() : reset_hooks())
        fn();
}

void on_reset(void (*fn)()) {
    reset_hooks().push_back(fn);
}

int video_mode() {
    return mode;
}

bool set_video_mode(int m) {
    if (m != 2 && m != 3 && m != 7) return false;
    mode = m;
    // Needs the new mode already stored, since shown_page_mut picks the segment by it.
    blank_page(shown_page_mut());
    cur.x = cur.y = 0;
    // The mode set programs the adapter's own cursor: two lines at the bottom
    // of the character cell (8 lines high in colour, 14 in mode 7).
    cur.start = m == 7 ? 11 : 6;
    cur.end = m == 7 ? 12 : 7;
    ++changes;
    return true;
}

unsigned shown_segment() {
    return pc::segment_for_mode(mode);
}

const std::uint8_t* shown_page() {
    return segment_base(shown_segment());
}
// Writing through this pointer does not bump the counter; the caller does that with note_change.
std::uint8_t* shown_page_mut() {
    return segment_base(shown_segment());
}

Cursor& cursor() {
    return cur;
}

KeyBuffer& key_buffer() {
    return keys;
}

unsigned long change_count() {
    return changes;
}
void note_change() {
    ++changes;
}

void scroll_rect(int top, int left, int bottom, int right, int lines, std::uint8_t attr, bool up) {
    bottom = std::min(bottom, pc::SCREEN_ROWS - 1);
    right = std::min(right, pc::SCREEN_COLS - 1);
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    if (lines <= 0 || lines > height) lines = height;
    std::uint8_t* page = shown_page_mut();
    auto cell = [page](int row, int col) { return page + pc::cell_offset(col, row); };
    const int span = (right - left + 1) * 2;
    // Moving up copies from the top row down, moving down from the bottom row up, so no source row
    // is overwritten before it is read. For rows 2 to 6 moved up by 2, rows 4, 5 and 6 go to 2, 3
    // and 4, then rows 6 and 5 are blanked.
    for (int k = 0; k < height - lines; ++k) {
        const int dst = up ? top + k : bottom - k;
        const int src = up ? dst + lines : dst - lines;
        std::copy_n(cell(src, left), span, cell(dst, left));
    }
    for (int k = 0; k < lines; ++k) {
        const int row = up ? bottom - k : top + k;
        for (int col = left; col <= right; ++col) {
            cell(row, col)[0] = ' ';
            cell(row, col)[1] = attr;
        }
    }
    ++changes;
}

} // namespace pc

namespace {
// The machine is switched on before main runs.
const bool powered_on = (pc::reset_machine(), true);
} // namespace
