// A console program of nothing but a wait: it shows a line, waits a second,
// waits on the console's input for no time at all, shows a second line and
// waits a second more. Under wine in a Unix terminal, that terminal keeps its
// own line editing and echo until the wait (tests/windows/line_editing.sh).
#include <windows.h>

namespace {

void say(HANDLE out, const char* text) {
    DWORD done = 0;
    WriteConsoleA(out, text, static_cast<DWORD>(lstrlenA(text)), &done, nullptr);
}

} // namespace

int main() {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    say(out, "before the wait\r\n");
    Sleep(1000);
    WaitForSingleObject(in, 0);
    say(out, "after the wait\r\n");
    Sleep(1000);
    return 0;
}
