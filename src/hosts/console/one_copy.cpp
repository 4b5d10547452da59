// One copy of the program to a console. A second one would take the first's
// buffer and modes for the console's own and give those back at its end,
// leaving a console without echo or line input. The claim is a named mutex
// keyed by the console's window: it is the system's to release when the
// process ends, however it ends, so a killed copy leaves no claim behind.
#include <cstdint>
#include <cwchar>

#include "console_state.h"

namespace console {

bool claim_console() {
    const HWND window = GetConsoleWindow();
    if (window == nullptr) return true; // nothing to know the console by
    wchar_t name[64];
    std::swprintf(name, sizeof name / sizeof name[0], L"Local\\quorvandine-console-%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    return claim_named(name);
}

bool claim_named(const wchar_t* name) {
    const HANDLE claim = CreateMutexW(nullptr, FALSE, name);
    const DWORD why = GetLastError();
    // Held open to the end. A claim we may not open is another copy's too.
    if (claim != nullptr && why != ERROR_ALREADY_EXISTS) return true;
    if (claim != nullptr) CloseHandle(claim);
    return why != ERROR_ALREADY_EXISTS && why != ERROR_ACCESS_DENIED;
}

} // namespace console
