// Calls the library refuses by name (a null text, tables that do not match):
// each, run in a child on a fresh headless PC, must end with an abort and its
// message on the console.
#pragma once

#include <csignal>

#include <gtest/gtest.h>

#include <quorvandine/headless_host.h>

struct Refusal {
    void (*call)();
    const char* message;
};

template <std::size_t N> void expect_refused(const Refusal (&cases)[N]) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EXIT(
            {
                headless::HeadlessHost host;
                headless::echo_screen_at_exit();
                c.call();
            },
            ::testing::KilledBySignal(SIGABRT), c.message);
    }
}
