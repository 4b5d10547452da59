// This host as the program's host: quorvandine::attach on a build for it.
#include <quorvandine/attach.h>
#include <quorvandine/terminal_host.h>

namespace quorvandine {

hosts::AttachResult try_attach(const char* program_name) {
    return terminal::try_attach(program_name);
}

void attach(const char* program_name) {
    terminal::attach(program_name);
}

} // namespace quorvandine
