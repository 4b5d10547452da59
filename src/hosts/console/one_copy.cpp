// One copy of the program to a console. A second one would take the first's
// buffer and modes for the console's own and give those back at its end,
// leaving a console without echo or line input. The claim is a named mutex
// keyed by the console's window: it is the system's to release when the
// process ends, however it ends, so a killed copy leaves no claim behind.
// The name is the program's own, so two programs on the library share a
// console one after the other, never at once with the same program.
#include <cstdint>
#include <cwchar>

#include "console_state.h"

namespace console {

bool claim_console(const char* program) {
    const HWND window = GetConsoleWindow();
    if (window == nullptr) return true; // nothing to know the console by
    // A backslash would name a namespace; the name is cut to what fits.
    wchar_t name[128];
    std::swprintf(name, sizeof name / sizeof name[0], L"Local\\%.64hs-console-%llx", program,
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    for (wchar_t* c = name + 6; *c != 0; ++c)
        if (*c == L'\\') *c = L'_';
    const HANDLE claim = CreateMutexW(nullptr, FALSE, name);
    const DWORD why = GetLastError();
    // Held open to the end. A claim we may not open is another copy's too.
    if (claim != nullptr && why != ERROR_ALREADY_EXISTS) return true;
    if (claim != nullptr) CloseHandle(claim);
    return why != ERROR_ALREADY_EXISTS && why != ERROR_ACCESS_DENIED;
}

} // namespace console
