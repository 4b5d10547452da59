// This host as the program's host: quorvandine::attach on a build for it.
#include <quorvandine/attach.h>
#include <quorvandine/console_host.h>

namespace quorvandine {

hosts::AttachResult try_attach(const char* program_name) {
    return console::try_attach(program_name);
}

void attach(const char* program_name) {
    console::attach(program_name);
}

} // namespace quorvandine
