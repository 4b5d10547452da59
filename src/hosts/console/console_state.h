// The console host's one object, shared by the files of this folder: each
// owns one job of it (set-up and give-back, drawing, key input, the hand-over
// to a child). Private to this folder.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include <quorvandine/host_core.h>
#include <quorvandine/looks.h>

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

// The console's half of the host: the screen buffer, the input records, the
// hand-over; the waits and what to draw when are the core's.
class ConsoleHost final : public hosts::Adapter {
  public:
    // The PC's host: the core over this adapter.
    hosts::Core& core() { return core_; }

    // setup.cpp: our own screen buffer, shown; our input mode.
    bool start(const Found& found);
    void take_console();

    // drawing.cpp: runs of cells into our buffer, the cursor in its shape.
    hosts::ScreenSize screen_size() override;
    const char* screen_name() const override { return "console window"; }
    void clear() override;
    void write(const hosts::Run& run) override;
    void place_cursor(const hosts::CursorPlace& cursor) override;

    // input.cpp: key records to BIOS key words; the wait on the input handle.
    void read_input(hosts::KeyQueue& keys) override;
    void wait_for_input(int ms) override;
    void bell() override;

    // setup.cpp: the console lent to a child and taken back.
    void lend_screen() override;
    void take_screen_back() override;

    // child.cpp: the page left readable in the console's own buffer as plain
    // text. For a child: at the top of the window, the cursor at the PC's.
    // At the end: below what the console showed, the cursor on the line
    // after the page's last non-blank row.
    void leave_page_for_child();
    void append_page();

  private:
    void follow_size();

    hosts::Core core_{*this, 250};
    Found found_;
    HANDLE buffer_ = INVALID_HANDLE_VALUE; // ours, shown while the program runs
    COORD window_{0, 0};                   // the console window's size, as last followed
    CONSOLE_CURSOR_INFO cursor_info_{};
    COORD cursor_at_{-1, -1};
};

// one_copy.cpp: claims the console for this process, to its end; false when
// another copy of `program` (the name given to attach) has claimed it (it is
// left alone).
bool claim_console(const char* program);
// The claim's name for `program` in the console of `window`.
std::wstring claim_name(const char* program, std::uintptr_t window);
// The claim itself, by its name: false when it exists already, also where
// this process may not open it (another user's copy, an elevated one).
bool claim_named(const wchar_t* name);

// setup.cpp: the console given back (once, whichever end comes first), then
// the process ended with `status`.
[[noreturn]] void end_now(UINT status);

// Windows' attribute for a look: its colours (the console's bit order is the
// PC's) and the underline. A console cannot blink: a blinking cell shows
// steady, on its own background.
WORD console_attribute(const hosts::Look& look);

} // namespace console
