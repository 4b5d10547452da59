// A test-only program: the shell escape in a real console, with the status
// the interpreter gave shown afterwards. Keys: any key starts the shell; any
// key after it ends the program. Also, with an argument, the cursor in the
// shape and mode it names ("hidden", "block", "mono"), for the drawing's test,
// or ("bottom") the shell's message on the page's last row.
#include <cstdio>
#include <cstring>
#include <string>

#include <quorvandine/console.h>
#include <quorvandine/console_host.h>
#include <quorvandine/lowlevel.h>
#include <quorvandine/machine.h>

int main(int argc, char** argv) {
    console::attach("shell_escape");
    const char* shape = argc > 1 ? argv[1] : "";
    if (std::strcmp(shape, "mono") == 0) set_vmode(7);
    if (std::strcmp(shape, "hidden") == 0) cursor_size(0x20, 0);
    if (std::strcmp(shape, "block") == 0) cursor_size(0, 7);
    set_xy(0, 1); // row 0 is not shown in an 80 x 24 window
    writes("Press a key for the shell (COMSPEC); exit comes back.");
    get_char();
    const std::string bottom = std::string(pc::SCREEN_ROWS - 1, '\n') + "Type exit to return.";
    const int status =
        dos_shell(std::strcmp(shape, "bottom") == 0 ? bottom.c_str() : "Type exit to return.\n");
    clrscr();
    char line[80];
    std::snprintf(line, sizeof line, "The shell returned %d. Press a key to end.", status);
    set_xy(0, 1);
    writes(line);
    get_char();
    return 0;
}
