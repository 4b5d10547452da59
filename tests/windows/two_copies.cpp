// A test-only program: two copies of a program in one console, as
// `start /b PROGRAM` and then PROGRAM again run them, but with no shell
// reading the console's keys meanwhile. The first is started; once it has
// taken the console (its title says so) the second, which is waited for;
// then the first. Exit status: the second's times 10 plus the first's, 99
// when a step failed.
//   two_copies.exe PROGRAM TITLE
#include <cwchar>

#include <windows.h>

namespace {

HANDLE start(wchar_t* command) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

DWORD status_of(HANDLE process) {
    WaitForSingleObject(process, INFINITE);
    DWORD status = 99;
    GetExitCodeProcess(process, &status);
    return status;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 99;
    const HANDLE first = start(argv[1]);
    if (first == nullptr) return 99;
    wchar_t title[256] = {};
    for (int i = 0; i < 200 && std::wcscmp(title, argv[2]) != 0; ++i) {
        Sleep(50);
        GetConsoleTitleW(title, sizeof title / sizeof title[0]);
    }
    const HANDLE second = start(argv[1]);
    if (second == nullptr) return 99;
    const DWORD second_status = status_of(second);
    return static_cast<int>(second_status * 10 + status_of(first));
}
