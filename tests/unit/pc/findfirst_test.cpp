// The file search of the DOS services, the same on every platform: ordinary
// files are found, directories and missing paths are not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <quorvandine/dos.h>
#include <quorvandine/headless_host.h>

namespace fs = std::filesystem;

namespace {

class FindFirst : public ::testing::Test {
  protected:
    // A folder of this process's own: ctest runs the tests side by side.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("findfirst_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        plain = dir / "plain.txt";
        std::ofstream(plain) << "not a program\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, plain;
    headless::HeadlessHost host;
};

TEST_F(FindFirst, OrdinaryFilesOnly) {
    struct Case {
        const char* what;
        std::string path;
        bool null;
        int want;
    };
    const Case cases[] = {
        {"an ordinary file", plain.string(), false, 0},
        {"a directory", dir.string(), false, -1},
        {"a missing path", (dir / "missing").string(), false, -1},
        {"a null path", "", true, -1},
    };
    for (const Case& c : cases) {
        ffblk f{};
        EXPECT_EQ(findfirst(c.null ? nullptr : c.path.c_str(), &f, pc::FA_ARCH), c.want) << c.what;
    }
    ffblk f{};
    ASSERT_EQ(findfirst(plain.string().c_str(), &f, pc::FA_ARCH), 0);
    EXPECT_STREQ(f.ff_name, "plain.txt");
}

} // namespace
