// Which host has the PC (contract in attach.h). Owns that; calls the PC's
// host seam.
#include <quorvandine/attach.h>

#include <cstdio>
#include <cstdlib>

namespace hosts {
namespace {

pc::Host* holder = nullptr;

} // namespace

AttachResult already_attached() {
    return {AttachError::already_attached,
            "the screen is already attached; a program attaches it once"};
}

bool attached() {
    return holder != nullptr;
}

AttachResult claim(pc::Host& host) {
    if (holder != nullptr) return already_attached();
    holder = &host;
    pc::set_host(&host);
    return {};
}

void release(pc::Host& host) {
    if (holder != &host) return;
    holder = nullptr;
    pc::set_host(nullptr);
}

void refuse(const char* program, const AttachResult& why) {
    std::fputs(program, stderr);
    std::fputs(": ", stderr);
    std::fputs(why.message, stderr);
    std::fputc('\n', stderr);
    std::exit(1);
}

} // namespace hosts
