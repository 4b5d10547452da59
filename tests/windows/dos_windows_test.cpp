// The DOS services on Windows: the child run and waited for,
// and the command line a child's C runtime splits back into its arguments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <windows.h>

#include "windows_args.h"
#include <quorvandine/dos.h>
#include <quorvandine/headless_host.h>

namespace fs = std::filesystem;

namespace {

// Runs real child processes and checks what comes back: the child's exit status, or -1 when
// nothing could be started. Each test on the fixture gets a directory of its own making, holding a
// text file that is no program, and the directory is removed afterwards. The quoting of arguments
// is checked apart from this, by comparing strings without starting a child.
class Dos : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps two runs at the same time out of each other's directory.
        dir = fs::temp_directory_path() / ("dos_test_" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(dir);
        plain = dir / "plain.txt";
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // test uses it.
        std::ofstream(plain) << "not a program\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, plain;
    headless::HeadlessHost host;
};

std::string comspec() {
    const char* c = std::getenv("COMSPEC");
    return c != nullptr ? c : "C:\\windows\\system32\\cmd.exe";
}

TEST_F(Dos, SpawnReturnsTheExitStatus) {
    const std::string cmd = comspec();
    char* argv[] = {const_cast<char*>(cmd.c_str()), const_cast<char*>("/c"),
                    const_cast<char*>("exit"), const_cast<char*>("7"), nullptr};
    EXPECT_EQ(pc::spawnv(pc::SPAWN_WAIT, cmd.c_str(), argv), 7);
}

TEST_F(Dos, SpawnOfWhatCannotRunIsMinusOne) {
    // Three different failures: a path that does not exist, a file that is not a program, and a
    // directory.
    for (const fs::path& p : {dir / "missing", plain, dir}) {
        const std::string s = p.string();
        char* argv[] = {const_cast<char*>(s.c_str()), nullptr};
        EXPECT_EQ(pc::spawnv(pc::SPAWN_WAIT, s.c_str(), argv), -1) << s;
    }
}

TEST(WindowsCommandLine, QuotedByTheRuntimesRules) {
    struct Case {
        std::vector<const char*> args;
        const char* want;
    };
    const Case cases[] = {
        {{"cmd.exe"}, "cmd.exe"},
        {{"C:\\Program Files\\sh.exe", "-c"}, "\"C:\\Program Files\\sh.exe\" -c"},
        {{"a", ""}, "a \"\""},
        {{"say \"hi\""}, "\"say \\\"hi\\\"\""},
        {{"C:\\dir\\"}, "C:\\dir\\"},
        {{"C:\\my dir\\"}, "\"C:\\my dir\\\\\""},
        {{"a\\\"b"}, "\"a\\\\\\\"b\""},
        {{"tab\there"}, "\"tab\there\""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = c.args;
        argv.push_back(nullptr);
        EXPECT_EQ(pc::windows_command_line(argv.data()), c.want) << c.args[0];
    }
}

} // namespace
