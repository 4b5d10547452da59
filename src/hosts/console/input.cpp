// Key input: the console's input records into a queue of BIOS key words, each
// key as often as its repeat count says; resizes followed; the waits of the
// key read and the idle interrupt, on the console's input handle, so that
// waiting costs no CPU. Owns keys_; calls the key records' translation and
// drawing.
#include "console_state.h"
#include "key_record.h"

namespace console {
namespace {

constexpr DWORD IDLE_WAIT_MS = 250;

// The console has gone under us: the program ends as its closing ends it.
[[noreturn]] void end_as_closed() {
    end_now(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

} // namespace

void ConsoleHost::pump() {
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
            if (r.EventType != KEY_EVENT) continue;
            const std::uint16_t word = pc_key_word(r.Event.KeyEvent);
            if (word == 0) continue;
            for (WORD n = 0; n < r.Event.KeyEvent.wRepeatCount || n == 0; ++n)
                keys_.push_back(word);
        }
    }
}

bool ConsoleHost::key_waiting() {
    if (keys_.empty()) pump();
    return !keys_.empty();
}

std::uint16_t ConsoleHost::read_key() {
    while (!key_waiting()) {
        present();
        WaitForSingleObject(found_.in, IDLE_WAIT_MS);
    }
    const std::uint16_t key = keys_.front();
    keys_.pop_front();
    return key;
}

void ConsoleHost::idle(int) {
    if (key_waiting()) return;
    present();
    WaitForSingleObject(found_.in, IDLE_WAIT_MS);
}

// The console's own bell, as the terminal's.
void ConsoleHost::bell() {
    DWORD done = 0;
    WriteConsoleW(buffer_, L"\a", 1, &done, nullptr);
}

} // namespace console
