// The headless host's script: checks run where they stand in it, and a check
// the program never reached fails the test that queued it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <quorvandine/headless_host.h>
#include <quorvandine/regs.h>

namespace {

int read_key() {
    REGS r{};
    r.h.ah = 0x00;
    int86(0x16, &r, &r);
    return r.h.al;
}

TEST(Script, ChecksRunWhenTheProgramAsksForTheKeyAfterThem) {
    headless::HeadlessHost host;
    std::vector<std::string> seen;
    host.check([&] { seen.push_back("before a"); });
    host.key('a');
    host.check([&] { seen.push_back("before b"); });
    host.key('b');
    host.check([&] { seen.push_back("after the last key"); });
    EXPECT_FALSE(host.run([&] {
        for (;;)
            seen.push_back(std::string(1, static_cast<char>(read_key())));
    }));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"before a", "a", "before b", "b", "after the last key"}));
}

TEST(Script, ACheckTheProgramNeverReachedFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            headless::HeadlessHost host;
            host.key('a').check([] {}).check([] {});
            host.run([] { read_key(); }); // takes 'a' and returns
        },
        "2 check(s) of the script never ran");
}

} // namespace
