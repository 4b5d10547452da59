// Taking over the console: checks that there is one, shows a screen buffer of
// our own and attaches the host to the PC; gives the console back however the
// program ends (a normal end, Ctrl-C or Ctrl-Break, the console window
// closed, an abort). Owns the found state, the input mode and the handlers.
#include <quorvandine/console_host.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "console_state.h"

namespace console {
namespace {

// Processed input: Ctrl-C and Ctrl-Break reach the handler, not the keys;
// window input: resizes arrive as records; extended flags without quick edit,
// so a stray click cannot freeze the program, and without the terminal's
// key sequences, so that keys come as key records. Line input and echo stay
// set (the key records are read raw whatever they say), so that a program
// killed where no code runs leaves a console one can type in; insert mode
// stays as found, for the shell's line editing after such an end.
DWORD our_input_mode(DWORD found_mode) {
    return (found_mode & ENABLE_INSERT_MODE) | ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT |
           ENABLE_ECHO_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;
}

ConsoleHost* the_host = nullptr;
Found found;
std::atomic<bool> given_back{false};
std::atomic<bool> child_running{false};

// The console as we found it: its buffer shown, its modes, title and cursor.
// Once only, from whichever end comes first.
void give_back() {
    if (given_back.exchange(true)) return;
    SetConsoleActiveScreenBuffer(found.out);
    SetConsoleMode(found.in, found.in_mode);
    SetConsoleCursorInfo(found.out, &found.cursor);
    SetConsoleTitleW(found.title);
}

void finish_at_exit() {
    if (given_back.load() || the_host == nullptr) return;
    the_host->core().present();
    give_back();
    the_host->append_page();
}

// Runs on a thread of its own. While a child runs, the keys that stop a
// program are the child's.
BOOL WINAPI on_control(DWORD event) {
    if (child_running.load() && (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)) return TRUE;
    end_now(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

// The message an abort follows (out of memory) is on the page, not yet
// drawn: the page goes to the console's buffer as at an ordinary end.
void on_abort(int) {
    if (!given_back.load() && the_host != nullptr) {
        give_back();
        the_host->append_page();
    }
    std::signal(SIGABRT, SIG_DFL);
}

} // namespace

void end_now(UINT status) {
    give_back();
    ExitProcess(status);
}

bool ConsoleHost::start(const Found& f) {
    found_ = f;
    buffer_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer_ == INVALID_HANDLE_VALUE) return false;
    follow_size();
    take_console();
    return true;
}

// Our buffer shown and our input mode, at the start and after a child.
// wine's console in a Unix terminal leaves that terminal's own line editing
// and echo on until the input is first waited on: keys typed before that
// wait but after the first screen showed would be edited by the terminal
// (Enter and Backspace taken, the rest echoed over the page). So the wait
// comes first, before anything is drawn; elsewhere it returns at once.
void ConsoleHost::take_console() {
    SetConsoleMode(found_.in, our_input_mode(found_.in_mode));
    WaitForSingleObject(found_.in, 0);
    SetConsoleActiveScreenBuffer(buffer_);
    child_running.store(false);
    cursor_at_ = COORD{-1, -1};
    cursor_info_ = CONSOLE_CURSOR_INFO{};
    core_.repaint();
}

// The core has drawn the page just before.
void ConsoleHost::lend_screen() {
    child_running.store(true);
    SetConsoleMode(found_.in, found_.in_mode);
    SetConsoleActiveScreenBuffer(found_.out);
    SetConsoleCursorInfo(found_.out, &found_.cursor);
    leave_page_for_child();
}

// The core draws the whole page again after this.
void ConsoleHost::take_screen_back() {
    take_console();
}

namespace {

// Why this process cannot show the PC: empty when it has a console.
const char* without_console(HANDLE in, HANDLE out, DWORD& in_mode) {
    DWORD out_mode = 0;
    // Without this test a program with no console waits for keys for ever.
    if (!GetConsoleMode(in, &in_mode) || !GetConsoleMode(out, &out_mode))
        return "standard input and output must be a console";
    return nullptr;
}

} // namespace

bool available() {
    DWORD in_mode = 0;
    return !hosts::attached() &&
           without_console(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                           in_mode) == nullptr;
}

hosts::AttachResult try_attach(const char* program) {
    if (hosts::attached()) return hosts::already_attached();
    found.in = GetStdHandle(STD_INPUT_HANDLE);
    found.out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (const char* why = without_console(found.in, found.out, found.in_mode))
        return {hosts::AttachError::unavailable, why};
    // Before anything of the console is read or changed: the first copy's
    // settings are not ours to take.
    if (!claim_console(program))
        return {hosts::AttachError::unavailable, "another copy is running in this console"};
    // The buffer shown now, by a handle of its own: under wine the standard
    // handle follows whichever buffer is shown, so ours would stay shown
    // after the end.
    const HANDLE shown =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (shown != INVALID_HANDLE_VALUE) found.out = shown;
    GetConsoleCursorInfo(found.out, &found.cursor);
    if (GetConsoleTitleW(found.title, sizeof found.title / sizeof found.title[0]) == 0)
        found.title[0] = 0;
    static ConsoleHost host;
    if (!host.start(found))
        return {hosts::AttachError::failed, "cannot make a screen buffer in this console"};
    the_host = &host;
    SetConsoleCtrlHandler(on_control, TRUE);
    std::signal(SIGABRT, on_abort);
    std::atexit(finish_at_exit);
    wchar_t title[64];
    std::swprintf(title, sizeof title / sizeof title[0], L"%hs", program);
    SetConsoleTitleW(title);
    return hosts::claim(host.core());
}

void attach(const char* program) {
    if (const hosts::AttachResult r = try_attach(program); !r) hosts::refuse(program, r);
}

} // namespace console
