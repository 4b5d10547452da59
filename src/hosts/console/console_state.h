// The console host's one object, shared by the files of this folder: each
// owns one job of it (set-up and give-back, drawing, key input, the hand-over
// to a child). Private to this folder.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include <windows.h>

#include <quorvandine/host.h>
#include <quorvandine/machine.h>

namespace console {

// What the program found and must give back: the buffer the console showed,
// its title, the input mode.
struct Found {
    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE out = INVALID_HANDLE_VALUE; // the console's buffer as we found it
    DWORD in_mode = 0;
    CONSOLE_CURSOR_INFO cursor{};
    wchar_t title[1024] = {};
};

class ConsoleHost final : public pc::Host {
  public:
    // setup.cpp: our own screen buffer, shown; our input mode.
    bool start(const Found& found);
    void take_console();

    // drawing.cpp: the shown page into our buffer, only the runs that changed.
    void present() override;

    // input.cpp: key records to BIOS key words; the waits.
    bool key_waiting() override;
    std::uint16_t read_key() override;
    void idle(int ax) override;
    void bell() override;

    // setup.cpp: the console lent to a child and taken back.
    void before_child() override;
    void after_child() override;

    // child.cpp: the page left readable in the console's own buffer as plain
    // text. For a child: at the top of the window, the cursor at the PC's.
    // At the end: below what the console showed, the cursor on the line
    // after the page's last non-blank row.
    void leave_page_for_child();
    void append_page();

    // Which page rows show on which console rows, and whether the notice does.
    struct Layout {
        int first = 0; // the page row on the console's row 0
        int rows = 0, cols = 0;
        bool notice = false;
    };
    static Layout layout_for(COORD window);

  private:
    void pump();
    void follow_size();
    void draw_row(int row, int from, int to, const Layout& l);
    void draw_notice();
    void show_cursor(const Layout& l);

    Found found_;
    HANDLE buffer_ = INVALID_HANDLE_VALUE; // ours, shown while the program runs
    std::deque<std::uint16_t> keys_;
    COORD window_{0, 0}; // the console window's size, as last followed
    unsigned long shown_ = ~0UL;
    bool force_ = true;
    int mode_ = -1;
    CONSOLE_CURSOR_INFO cursor_info_{};
    COORD cursor_at_{-1, -1};
    std::array<std::uint8_t, PAGE_BYTES> drawn_{}; // the page as last written to the buffer
};

// one_copy.cpp: claims the console for this process, to its end; false when
// another copy of the program has claimed it (it is left alone).
bool claim_console();

// setup.cpp: the console given back (once, whichever end comes first), then
// the process ended with `status`.
[[noreturn]] void end_now(UINT status);

// Windows' attribute for a PC attribute: the byte as it is (the two share
// their bit order; the blink bit shows as a bright background), or in mode 7
// as a monochrome adapter shows it (normal, bright, reverse, underlined,
// invisible).
WORD console_attribute(std::uint8_t attr, bool mono);

} // namespace console
