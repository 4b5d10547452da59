// One equation from the command line: the arguments as a box takes them, the
// statuses, the two streams, and the same lines as the listing on the screen.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "command_line.h"
#include "quorvandine.h"
#include <quorvandine/headless_host.h>

namespace {

// What one run left in its two streams.
struct Outcome {
    // Not a status the tests expect (0, 1 or 2), so a result that was never filled in fails the
    // comparison.
    int status = -1;
    std::string out, err;
};

// Reads by descriptor and first goes back to the start, because the writes of the run left the
// shared offset at the end of the file. The descriptor must be seekable, as a temporary file is.
// The loop ends at end of file (0) and also on a read error (-1).
std::string contents(int fd) {
    std::string s;
    char buf[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        s.append(buf, static_cast<std::size_t>(n));
    return s;
}

// Calls command_line with the arguments alone: argv[0] is A, not a program name. The pointers
// borrow from args, which outlives the call. A non-negative out_fd takes the place of the
// temporary output file, so r.out is then empty and the status and r.err are what is left to
// check.
Outcome run(const std::vector<std::string>& args, int out_fd = -1) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    Outcome r;
    r.status = command_line(static_cast<int>(argv.size()), argv.data(),
                            out_fd >= 0 ? out_fd : fileno(out), fileno(err));
    // Both files are read before fclose, since a file from tmpfile is deleted when it is closed.
    r.out = contents(fileno(out));
    r.err = contents(fileno(err));
    std::fclose(out);
    std::fclose(err);
    return r;
}

// The arguments quoted for a failure message, so that an empty one or one with a leading blank,
// such as ' 20', can be seen.
std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args)
        s += "'" + a + "' ";
    return s;
}

// Drops the blanks that pad a screen row on the right, so that a row compares equal to the plain
// line. Leading blanks stay.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The lines the form's listing shows for the equation, read off the screen
// at every key it waits for, and always answered with a key other than Esc.
std::string listing_on_screen(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t lo,
                              std::int64_t hi) {
    // Declared before the application object and therefore destroyed after it, so the object has a
    // screen for its whole life.
    headless::HeadlessHost host;
    Quorvandine de;
    de.a = a, de.b = b, de.c = c, de.lbx = lo, de.ubx = hi;
    // The two texts in parentheses are no listing lines, so a comparison with real output fails
    // and shows which step went wrong.
    if (de.solve() != 0) return "(no solution)";
    std::string lines;
    // Collects the rows at each wait for a key, since a long listing replaces its page after a
    // pause. The test for "x = " at position 0 leaves out the prompts and the blank rows.
    host.on_every_key([&] {
        for (const auto& row : host.screen())
            if (row.rfind("x = ", 0) == 0) lines += trimmed(row) + "\n";
    });
    // The lines are those for t from lbt to ubt - 1, so counting up to ubt itself queues one key
    // more: for 3x + 5y = 7 between 0 and 20, t runs from -2 to 1 and five keys are queued for
    // four lines. That is plenty, as a key is wanted per page and not per line.
    for (std::int64_t k = de.lbt; k <= de.ubt; ++k)
        host.key('x');
    int result = 99;
    if (!host.run([&] { result = de.present(); })) return "(the listing wanted more keys)";
    EXPECT_EQ(result, 0);
    return lines;
}

// The arguments are A, B, C, LOW and HIGH. Bounds in the wrong order give the same lines, while a
// negative B turns the order of x round.
TEST(CommandLine, SolvesAsTheFormDoes) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // In the case with "-0" and "-00014" the leading zeros and the signed zero still count as
    // numbers: 0x + 7y = -14 between -1 and 1 leaves x = 0, y = -2.
    const Case cases[] = {
        {{"3", "5", "7", "0", "20"},
         "x = 4, y = -1\nx = 9, y = -4\nx = 14, y = -7\nx = 19, y = -10\n"},
        {{"3", "5", "7", "20", "0"},
         "x = 4, y = -1\nx = 9, y = -4\nx = 14, y = -7\nx = 19, y = -10\n"},
        {{"3", "-5", "7", "0", "20"},
         "x = 19, y = 10\nx = 14, y = 7\nx = 9, y = 4\nx = 4, y = 1\n"},
        {{"5", "0", "10", "0", "4"}, "x = 2, y = any integer\n"},
        {{"-5", "0", "10", "-3", "3"}, "x = -2, y = any integer\n"},
        {{"5", "0", "10", "2", "4"}, ""}, // x = 2 is a bound, not between
        {{"3", "5", "7", "5", "5"}, ""},
        {{"-0", "000007", "-00014", "-1", "1"}, "x = 0, y = -2\n"},
        {{"0", "0", "0", "0", "5"},
         "x = 1, y = any integer\nx = 2, y = any integer\nx = 3, y = any integer\n"
         "x = 4, y = any integer\n"},
        {{"0", "0", "0", "-1", "-3"}, "x = -2, y = any integer\n"},
        {{"0", "0", "0", "3", "4"}, ""},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0) << joined(c.args);
        EXPECT_EQ(r.out, c.out) << joined(c.args);
        EXPECT_EQ(r.err, "") << joined(c.args);
    }
}

// An equation without solutions gives status 1, apart from the 2 of a wrong argument, and leaves
// standard output empty. The gcd of 4 and 6 is 2, which does not divide 7.
TEST(CommandLine, NoSolutionIsTheFormsMessageOnStandardError) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"4", "6", "7", "0", "1"}, "7 is indivisible by gcd(4,6), no solution exist\n"},
        {{"-4", "6", "-99999", "0", "1"},
         "-99999 is indivisible by gcd(-4,6), no solution exist\n"},
        {{"0", "0", "5", "0", "1"}, "Sorry 0x + 0y = 5  does not have any solutions\n"},
        {{"0", "0", "-1", "0", "5"}, "Sorry 0x + 0y = -1  does not have any solutions\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << joined(c.args);
        EXPECT_EQ(r.out, "") << joined(c.args);
        EXPECT_EQ(r.err, c.err) << joined(c.args);
    }
}

TEST(CommandLine, AWrongArgumentIsOneLineNamingIt) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The length is counted in characters, not by value: "0000007" is refused although it means 7.
    // A run of digits too long for 64 bits gets the same message as one of seven characters.
    const std::string number = "not a number (an optional minus sign and digits)\n";
    const std::string box = "longer than the six characters of a box (-99999..999999)\n";
    const std::string usage = " (usage: quorvandine A B C LOW HIGH)\n";
    // The usage text follows when the number of arguments is wrong. With four missing, the first
    // missing one, B, is named.
    const Case cases[] = {
        {{"3x", "5", "7", "0", "20"}, "quorvandine: A is '3x', " + number},
        {{"3", "", "7", "0", "20"}, "quorvandine: B is '', " + number},
        {{"3", "5", "-", "0", "20"}, "quorvandine: C is '-', " + number},
        {{"3", "5", "7", "+1", "20"}, "quorvandine: LOW is '+1', " + number},
        {{"3", "5", "7", "0", " 20"}, "quorvandine: HIGH is ' 20', " + number},
        {{"3", "5", "7", "0", "2-0"}, "quorvandine: HIGH is '2-0', " + number},
        {{"-h", "5", "7", "0", "20"}, "quorvandine: A is '-h', " + number},
        {{"1000000", "5", "7", "0", "20"}, "quorvandine: A is '1000000', " + box},
        {{"3", "-100000", "7", "0", "20"}, "quorvandine: B is '-100000', " + box},
        {{"3", "5", "0000007", "0", "20"}, "quorvandine: C is '0000007', " + box},
        {{"3", "5", "7", "0", "99999999999999999999999"},
         "quorvandine: HIGH is '99999999999999999999999', " + box},
        {{"3"}, "quorvandine: B is missing" + usage},
        {{"3", "5", "7", "0"}, "quorvandine: HIGH is missing" + usage},
        {{"3", "5", "7", "0", "20", "1"}, "quorvandine: '1' is one argument too many" + usage},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << joined(c.args);
        EXPECT_EQ(r.out, "") << joined(c.args);
        EXPECT_EQ(r.err, c.err) << joined(c.args);
    }
    // The widest numbers a box takes are still numbers.
    EXPECT_EQ(run({"-99999", "999999", "999999", "0", "0"}).status, 0);
}

TEST(CommandLine, TheSameLinesAsTheListingOnTheScreen) {
    struct Case {
        std::int64_t a, b, c, lo, hi;
    };
    // Some cases are there for paging: 1, 1, 0 between -30 and 30 has 59 lines, which the screen
    // shows as pages of 23, 23 and 13. Each value has at most six characters, so the command line
    // takes them all.
    const Case cases[] = {
        {3, 5, 7, 0, 20},
        {3, -5, 7, 0, 20},
        {1, 1, 20, 0, 20},
        {12, 18, 30, -20, 20},
        {2, 4, 6, 20, 0},
        {0, 5, 10, 0, 4},
        {7, 1, 0, -3, 3},
        {5, 0, 10, 0, 4},
        {5, 0, 10, 4, 0},
        {3, 5, 7, 5, 5},
        {1, 1, 0, -30, 30},
        {-1, -1, 7, 60, -40},
        {999997, 999999, 1, -99999, 999999},
        {-99999, 99998, 999999, 999999, -99999},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> args = {std::to_string(c.a), std::to_string(c.b),
                                               std::to_string(c.c), std::to_string(c.lo),
                                               std::to_string(c.hi)};
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << joined(args);
        EXPECT_EQ(r.out, listing_on_screen(c.a, c.b, c.c, c.lo, c.hi)) << joined(args);
    }
}

TEST(CommandLine, AMillionLinesArriveWhole) {
    // The equation is x + y = 0, so every integer strictly between the bounds gives a line: -99998
    // to 999998, which is 1099997 lines.
    const Outcome r = run({"1", "1", "0", "-99999", "999999"});
    ASSERT_EQ(r.status, 0);
    std::size_t lines = 0;
    for (char ch : r.out)
        lines += ch == '\n';
    EXPECT_EQ(lines, 1099997u);
    EXPECT_EQ(r.out.substr(0, 22), "x = -99998, y = 99998\n");
    EXPECT_EQ(r.out.substr(r.out.size() - 24), "x = 999998, y = -999998\n");
}

TEST(CommandLine, OutputThatCannotBeWritten) {
    // A full disk is said once.
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    Outcome r = run({"1", "1", "0", "-99999", "999999"}, full);
    close(full);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quorvandine: cannot write the listing: No space left on device\n");

    // A reader that has gone, with SIGPIPE ignored: quietly.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // With the read end closed before the run, a write to the pipe fails with EPIPE.
    close(fds[0]);
    // By default SIGPIPE would end the whole test process at that write. The old handling is put
    // back afterwards for the tests that follow.
    const auto old = std::signal(SIGPIPE, SIG_IGN);
    r = run({"1", "1", "0", "-99999", "999999"}, fds[1]);
    std::signal(SIGPIPE, old);
    close(fds[1]);
    EXPECT_EQ(r.status, 1);
    // The status is still 1, but unlike the full disk this failure leaves no message.
    EXPECT_EQ(r.err, "");
}

} // namespace
