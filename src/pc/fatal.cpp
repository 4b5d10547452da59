#include "fatal.h"

#include <cstdlib>

#include "console.h"

void fatal(const char* message) {
    con_printf("%s", message);
    std::exit(1);
}
