/*
 * Both endings print through con_printf, passing the caller's text as an argument so percent signs
 * stay literal.
 */
#include <quorvandine/fatal.h>

#include <cstdlib>

#include <quorvandine/console.h>

namespace pc {

void fatal(const char* message) {
    pc::con_printf("%s", message);
    std::exit(1);
}

void misuse(const char* call, const char* problem) {
    pc::con_printf("%s: %s\n", call, problem);
    std::abort();
}

} // namespace pc
