#include <quorvandine/fatal.h>

#include <cstdlib>

#include <quorvandine/console.h>

void fatal(const char* message) {
    con_printf("%s", message);
    std::exit(1);
}
