// The shell escape in the page's runtime, run in node: there is no command
// interpreter, so it fails as for a missing one, -1 with the screen and the
// cursor as they were, whatever COMSPEC names. Exit status 0 when it holds.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <quorvandine/headless_host.h>
#include <quorvandine/lowlevel.h>
#include <quorvandine/machine.h>

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

void escape_fails(const char* comspec, const char* what) {
    headless::HeadlessHost host;
    if (comspec != nullptr)
        setenv("COMSPEC", comspec, 1);
    else
        unsetenv("COMSPEC");
    host.fill_pattern();
    set_xy(17, 9);
    const std::vector<std::uint8_t> before = host.snapshot();
    const int status = dos_shell("Type exit to return to the program");
    int x = 0, y = 0;
    get_xy(&x, &y);
    check(status == -1, what);
    check(host.snapshot() == before, what);
    check(x == 17 && y == 9, what);
}

} // namespace

int main() {
    escape_fails(nullptr, "COMSPEC unset: -1, nothing drawn");
    escape_fails("/bin/sh", "COMSPEC names a shell the page does not have: -1, nothing drawn");
    escape_fails("/", "COMSPEC names a directory: -1, nothing drawn");
    std::printf(failures == 0 ? "shell escape: ok\n" : "shell escape: %d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
