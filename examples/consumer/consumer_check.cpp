// The consumer on the headless host, with no terminal: a framed window read
// back from the screen, then, with the argument oom, the library's own
// out-of-memory end (its message and status 1, not the consumer's fatal).
#include <cstdio>
#include <cstring>
#include <string>

#include "console.h"
#include "host.h"
#include <quorvandine/quorvandine.h>

int main(int argc, char** argv) {
    headless::HeadlessHost host;
    txtwnd wnd;
    if (wnd.establish_window(10, 5, 20, 4) != 0) fatal("no window");
    wnd.display_wnd();
    wnd.wprintf("linked %s", consumer_host().name);
    const std::string text = host.text(11, 6, 15);
    if (text != "linked consumer") fatal(("the window shows '" + text + "'").c_str());
    std::puts("consumer_check: the window shows 'linked consumer'");
    if (argc > 1 && std::strcmp(argv[1], "oom") == 0) {
        headless::echo_screen_at_exit(); // the library's message is on the PC's screen
        pc::fail_allocations_after(0);
        errwind("no room for this");
        fatal("errwind returned without memory");
    }
    return 0;
}
