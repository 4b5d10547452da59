// The terminal host's one object, shared by the files of this folder: each
// file owns one job of it (set-up, drawing, key input, the hand-over to a
// child and at the end); the modes and signals are modes.h's. Private to
// this folder.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "colours.h"
#include "key_decoder.h"
#include "size.h"
#include <quorvandine/host.h>
#include <quorvandine/machine.h>

// Last: the terminal description's header defines many short macro names.
#include <curses.h>

namespace terminal {

using colours::CellStyle;
using colours::ColourMode;

class TerminalHost final : public pc::Host {
  public:
    explicit TerminalHost(bool utf8) : utf8_(utf8) {}

    // setup.cpp: colour capability, the modes, key input.
    void start();

    // drawing.cpp: the shown page to curses, only the cells that changed;
    // the terminal's bell.
    void present() override;
    // The next present draws the whole terminal again from video memory, on
    // a cleared screen, whatever it holds now.
    void repaint_all() { force_ = true; }
    // Ctrl-L: after another program wrote over the screen, perhaps hiding
    // the cursor or turning the keypad modes off on its way out. The modes
    // are set at once, and the cursor's state goes out with the repaint.
    void repaint_from_scratch();
    void bell() override;

    // input.cpp: terminal bytes to BIOS key words; the waits, which draw.
    void start_input();
    bool key_waiting() override;
    std::uint16_t read_key() override;
    void idle(int ax) override;

    // handover.cpp: the terminal lent to a child and taken back; the last
    // page left readable on the normal screen at the end.
    void before_child() override;
    void after_child() override;
    void finish();

  private:
    bool uses_alternate_screen() const;
    void give_back_screen();
    void write_page();

    void pump();
    void take_bytes(const std::uint8_t* bytes, long count);
    void wait_for_input(int timeout_ms);

    // Which page rows show on which terminal rows, and whether the notice does.
    struct Layout {
        int first = 0; // the page row on the terminal's row 0
        int rows = 0, cols = 0;
        int notice_rows = 0; // the size notice's, at the bottom
    };
    Layout layout() const;
    void follow_size();
    void remember_size_for_signals();
    void draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr);
    void draw_notice(TermSize real, int first_row);
    short pair_for(const CellStyle& s);

    bool utf8_;
    ColourMode mode_ = ColourMode::Mono;
    ColourMode colour_mode_ = ColourMode::Mono; // what the terminal can do
    std::deque<std::uint16_t> keys_;
    unsigned long shown_ = ~0UL;
    bool force_ = true;
    bool drawn_once_ = false;
    TermSize size_; // as the terminal reports it
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point last_byte_{}; // when the decoder was last fed
    std::array<std::uint8_t, pc::PAGE_BYTES> drawn_{};  // the page as last given to curses
    short pairs_[256] = {};
    short next_pair_ = 1;
};

} // namespace terminal
