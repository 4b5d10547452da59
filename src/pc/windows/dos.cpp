// The DOS program services on Windows: the file search through the file's
// attributes, the child through CreateProcess, waited for.
#include <quorvandine/dos.h>

#include <cstring>
#include <string>

#include <windows.h>

#include "windows_args.h"
#include <quorvandine/host.h>

int findfirst(const char* path, struct ffblk* record, int attrib) {
    if (path == nullptr) return -1;
    const DWORD a = GetFileAttributesA(path);
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY) != 0) return -1;
    if (record != nullptr) {
        const char* base = path;
        for (const char* p = path; *p != '\0'; ++p)
            if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
        std::strncpy(record->ff_name, base, sizeof record->ff_name - 1);
        record->ff_name[sizeof record->ff_name - 1] = '\0';
        record->ff_attrib = attrib & pc::FA_ARCH;
    }
    return 0;
}

// An exit code from 0xC0000000 on is a status the system gave (an access
// violation, Ctrl-C): the child did not end normally.
int pc::spawnv(int mode, const char* path, char* const argv[]) {
    if (mode != pc::SPAWN_WAIT || path == nullptr || argv == nullptr) return -1;
    std::string line = windows_command_line(argv);
    pc::host().before_child();
    int result = -1;
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION child{};
    if (CreateProcessA(path, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                       &child)) {
        DWORD code = 0;
        if (WaitForSingleObject(child.hProcess, INFINITE) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(child.hProcess, &code) && code < 0xC0000000u)
            result = static_cast<int>(code);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    pc::host().after_child();
    return result;
}
