// Test-only: the text input ending the program for want of memory, under the
// terminal host, so that a test can see what that end leaves on the screen.
#include <quorvandine/allocation.h>
#include <quorvandine/console.h>
#include <quorvandine/terminal_host.h>
#include <quorvandine/txtwnd.h>

int main() {
    terminal::attach("oom_line_input");
    clrscr();
    pc::con_printf("Asking for a name with no memory left:\n");
    txtwnd ask;
    if (ask.establish_window(20, 4, 40, 3) != 0) return 1;
    pc::fail_allocations_after(0);
    ask.get(" Your name ", 30, "Ada"); // prints "Out of memory" and aborts
    return 0;
}
