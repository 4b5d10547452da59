// The pager in the terminal.
#include <quorvandine/terminal_host.h>

#include "pager.h"

int main() {
    terminal::attach("pager");
    return pager::run();
}
