// The unit tests' entry: GoogleTest, with the headless host's reports of a
// broken script (a check the program never reached) made failures of the
// test that queued it, at the line that queued it.
#include <gtest/gtest.h>

#include <string>

#include <quorvandine/headless_host.h>

namespace {

void fail_the_test(const char* file, int line, const std::string& message) {
    ADD_FAILURE_AT(file, line) << message;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    headless::set_reporter(fail_the_test);
    return RUN_ALL_TESTS();
}
