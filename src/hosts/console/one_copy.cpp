// One copy of the program to a console. A second one would take the first's
// buffer and modes for the console's own and give those back at its end,
// leaving a console without echo or line input. The claim is a named mutex
// keyed by the console's window: it is the system's to release when the
// process ends, however it ends, so a killed copy leaves no claim behind.
// Its name is the program's own (the name given to attach), so that one
// program on the library keeps only its own copies out, not another program.
#include <cstdint>
#include <cwchar>

#include "console_state.h"

namespace console {

std::wstring claim_name(const char* program, std::uintptr_t window) {
    // A backslash would name a namespace; the name is cut to what fits.
    wchar_t name[128];
    std::swprintf(name, sizeof name / sizeof name[0], L"Local\\%.64hs-console-%llx", program,
                  static_cast<unsigned long long>(window));
    for (wchar_t* c = name + 6; *c != 0; ++c)
        if (*c == L'\\') *c = L'_';
    return name;
}

bool claim_named(const wchar_t* name) {
    const HANDLE held = CreateMutexW(nullptr, FALSE, name);
    const DWORD why = GetLastError();
    // Held open to the end. A claim we may not open is another copy's too.
    if (held != nullptr && why != ERROR_ALREADY_EXISTS) return true;
    if (held != nullptr) CloseHandle(held);
    return why != ERROR_ALREADY_EXISTS && why != ERROR_ACCESS_DENIED;
}

bool claim_console(const char* program) {
    const HWND window = GetConsoleWindow();
    if (window == nullptr) return true; // nothing to know the console by
    return claim_named(claim_name(program, reinterpret_cast<std::uintptr_t>(window)).c_str());
}

} // namespace console
