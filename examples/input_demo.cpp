// Line input and teletype output: a name and a number asked for in windows,
// shown back; a few lines through the teletype writers; then, on a last key,
// the escape to the command interpreter named by COMSPEC.
#include <cstdio>
#include <cstdlib>

#include <quorvandine/console.h>
#include <quorvandine/lowlevel.h>
#include <quorvandine/terminal_host.h>
#include <quorvandine/txtwnd.h>
#include <quorvandine/wndutil.h>

int main() {
    terminal::attach("input_demo");
    clrscr();
    char* name = nullptr;
    long number = 0;
    {
        txtwnd ask;
        ask.establish_window(20, 4, 40, 3);
        name = ask.get(" Your name ", 30, "Ada");
    }
    {
        txtwnd ask;
        ask.establish_window(25, 8, 30, 3);
        number = ask.get(" A number ", 6, 1234L);
    }
    set_xy(0, 12);
    char line[96];
    std::snprintf(line, sizeof line, "Name: %s\nNumber: %ld\n", name != nullptr ? name : "(none)",
                  number);
    delete[] name;
    writes(line);
    writes("writes:\tthrough\tthe\tBIOS\n");
    pwrites("pwrites:\tstraight\tinto\tvideo memory\n");
    for (int k = 1; k <= 12; ++k) {
        std::snprintf(line, sizeof line, "teletype line %d, scrolling at the bottom\n", k);
        writes(line);
    }
    const bool have_shell = std::getenv("COMSPEC") != nullptr;
    writes(have_shell ? "Press a key for a shell (COMSPEC); type exit to come back."
                      : "COMSPEC is not set: press a key to end.");
    get_char();
    if (!have_shell) return 0;
    const int status = dos_shell("Type exit to return to the input demo.\n\n");
    clrscr();
    set_xy(0, 1); // row 0 is not shown on an 80 x 24 terminal
    std::snprintf(line, sizeof line, "The shell returned %d. Press a key to end.", status);
    writes(line);
    get_char();
    return 0;
}
