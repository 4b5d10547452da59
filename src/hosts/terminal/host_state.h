// The terminal host's one object, shared by the files of this folder: each
// file owns one job of it (set-up, drawing, key input, the hand-over to a
// child and at the end); the modes and signals are modes.h's. Private to
// this folder.
#pragma once

#include <chrono>
#include <cstdint>

#include "colours.h"
#include "key_decoder.h"
#include "size.h"
#include <quorvandine/host_core.h>
#include <quorvandine/machine.h>
#include <quorvandine/screen_words.h>

// Last: the terminal description's header defines many short macro names.
#include <curses.h>

namespace terminal {

using colours::CellStyle;
using colours::ColourMode;

// The terminal's half of the host: curses' drawing, the terminal's bytes,
// the hand-over; the waits and what to draw when are the core's.
class TerminalHost final : public hosts::Adapter {
  public:
    // `listener`: the screen-reader mode (listener.cpp).
    TerminalHost(bool utf8, bool listener) : utf8_(utf8), listener_(listener) {}

    // The PC's host: the core over this adapter.
    hosts::Core& core() { return core_; }

    // setup.cpp: colour capability, the modes, key input.
    void start();

    // drawing.cpp: cells to curses (which sends only what the terminal does
    // not show yet), the cursor, the bell.
    hosts::ScreenSize screen_size() override;
    void clear() override;
    void write(const hosts::Run& run) override;
    void place_cursor(const hosts::CursorPlace& cursor) override;
    void flush() override;
    void bell() override;
    // Ctrl-L: after another program wrote over the screen, perhaps hiding
    // the cursor or turning the keypad modes off on its way out. The modes
    // are set at once, and the cursor's state goes out with the repaint.
    void repaint_from_scratch();

    // input.cpp: terminal bytes to BIOS key words; the wait on the terminal.
    void start_input();
    void read_input(hosts::KeyQueue& keys) override;
    void wait_for_input(int timeout_ms) override;
    // Asks the terminal where its cursor is, at (row, col), and waits for
    // the answer (a second at most): what was written before is then taken
    // in as a change of its own. Keys that come meanwhile are kept; the
    // answer is no key.
    void wait_for_terminal(int row, int col);

    // handover.cpp: the terminal lent to a child and taken back; the last
    // page left readable on the normal screen at the end.
    void lend_screen() override;
    void take_screen_back() override;
    void finish();

  private:
    // listener.cpp: in the screen-reader mode the terminal shows, instead
    // of the page, what a screen reader is to say, as lines written below
    // each other.
    void speak();
    void say_end();
    void new_line(std::string& out, const std::string& text);
    void discard_curses_start();

    bool uses_alternate_screen() const;
    void give_back_screen();
    void write_page();

    void take_bytes(const std::uint8_t* bytes, long count);
    void follow_size();
    void remember_size_for_signals();
    void draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr, bool mono);
    short pair_for(const CellStyle& s);

    bool utf8_;
    const bool listener_;
    hosts::ScreenWords words_;
    bool spoken_ = false;   // something written in the mode (the screen cleared first)
    bool box_line_ = false; // the last line is the current box's
    int line_row_ = 0;      // where the last line starts and ends (rows, from 0)
    int end_row_ = 0;
    hosts::Core core_{*this, 250};
    ColourMode colour_mode_ = ColourMode::Mono; // what the terminal can do
    bool drawn_once_ = false;
    TermSize size_; // as the terminal reports it
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point last_byte_{}; // when the decoder was last fed
    short pairs_[256] = {};
    short next_pair_ = 1;
};

} // namespace terminal
