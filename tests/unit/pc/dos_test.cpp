// The DOS program services: running a program, the environment (the file
// search is findfirst_test.cpp, the same on every platform).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "emulation.h"
#include <quorvandine/dos.h>
#include <quorvandine/headless_host.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own with a runnable script and a plain file, and removes it
// afterwards.
class Dos : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/dos_testXXXXXX";
        dir = mkdtemp(tmpl);
        script = dir / "script.sh";
        std::ofstream(script) << "#!/bin/sh\nexit 7\n";
        // A newly written file has no execute permission, so without this the script could not be
        // started.
        chmod(script.c_str(), 0755);
        plain = dir / "plain.txt";
        std::ofstream(plain) << "not a program\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, script, plain;
    headless::HeadlessHost host;
};

TEST_F(Dos, SpawnReturnsTheExitStatus) {
    // The argument list must end with a null pointer, as that is how its length is found.
    char* argv[] = {const_cast<char*>(script.c_str()), nullptr};
    EXPECT_EQ(pc::spawnv(pc::SPAWN_WAIT, script.c_str(), argv), 7);
}

TEST_F(Dos, SpawnOfWhatCannotRunIsMinusOne) {
    if (under_qemu_user()) GTEST_SKIP() << "qemu-user: a failed exec is the child's 127";
    for (const fs::path& p : {dir / "missing", plain, dir}) {
        char* argv[] = {const_cast<char*>(p.c_str()), nullptr};
        EXPECT_EQ(pc::spawnv(pc::SPAWN_WAIT, p.c_str(), argv), -1) << p;
    }
}

TEST_F(Dos, GetenvIsTheEnvironment) {
    setenv("QUORVANDINE_TEST_VAR", "x", 1);
    EXPECT_STREQ(std::getenv("QUORVANDINE_TEST_VAR"), "x");
    unsetenv("QUORVANDINE_TEST_VAR");
    EXPECT_EQ(std::getenv("QUORVANDINE_TEST_VAR"), nullptr);
}

} // namespace
