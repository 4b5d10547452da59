// The sign-up form in the terminal.
#include <quorvandine/terminal_host.h>

#include "form_check.h"

int main() {
    terminal::attach("form_check");
    return form_check::run();
}
