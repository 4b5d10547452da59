// Included first in every Windows test program. GoogleTest has no
// KilledBySignal on Windows; there an abort (the death the suites expect, by
// SIGABRT) ends the program with status 3, so that is the death they see.
#pragma once

#include <csignal>

#include <gtest/gtest.h>

namespace testing {

inline ExitedWithCode KilledBySignal(int signal) {
    return ExitedWithCode(signal == SIGABRT ? 3 : 128 + signal);
}

} // namespace testing
