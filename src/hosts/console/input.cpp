// Key input: the console's input records into the core's queue of BIOS key
// words, each key as often as its repeat count says, a pasted CR LF as one
// Enter; resizes followed; the
// wait on the console's input handle, so that waiting costs no CPU (when to
// wait, and to draw first, is the core's). Calls the key records'
// translation and drawing (the size).
#include "console_state.h"
#include "key_record.h"

namespace console {
namespace {

// The console has gone under us: the program ends as its closing ends it.
[[noreturn]] void end_as_closed() {
    end_now(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

} // namespace

// Every record waiting is read at once: those are one burst, in which a
// pasted line break's CR LF is folded into one Enter.
void ConsoleHost::read_input(hosts::KeyQueue& keys) {
    bool after_cr = false;
    for (;;) {
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(found_.in, &waiting)) end_as_closed();
        if (waiting == 0) return;
        INPUT_RECORD records[64];
        DWORD got = 0;
        if (!ReadConsoleInputW(found_.in, records, 64, &got)) end_as_closed();
        for (DWORD i = 0; i < got; ++i) {
            const INPUT_RECORD& r = records[i];
            if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) {
                follow_size();
                continue;
            }
            if (r.EventType != KEY_EVENT || pasted_line_feed(r.Event.KeyEvent, after_cr)) continue;
            const std::uint16_t word = pc_key_word(r.Event.KeyEvent);
            if (word == 0) continue;
            for (WORD n = 0; n < r.Event.KeyEvent.wRepeatCount || n == 0; ++n)
                keys.push(word);
        }
    }
}

void ConsoleHost::wait_for_input(int ms) {
    WaitForSingleObject(found_.in, static_cast<DWORD>(ms));
}

// The console's own bell, as the terminal's.
void ConsoleHost::bell() {
    DWORD done = 0;
    WriteConsoleW(buffer_, L"\a", 1, &done, nullptr);
}

} // namespace console
