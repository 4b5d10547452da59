// The fuzz targets' inputs run once each, without libFuzzer: the main of a
// fuzz target built by any compiler. Each argument is an input file or a
// folder of them (its files in name order). An input that breaks a target's
// invariant aborts inside it, after its name was printed here; no input at
// all is a failure too, since then nothing was checked.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The inputs an argument names; false when it names nothing readable.
bool inputs_of(const fs::path& arg, std::vector<fs::path>& out) {
    std::error_code error;
    if (fs::is_regular_file(arg, error)) {
        out.push_back(arg);
        return true;
    }
    if (!fs::is_directory(arg, error)) return false;
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(arg, error))
        if (entry.is_regular_file()) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
    return !error;
}

bool run_one(const fs::path& input) {
    std::ifstream in(input, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    if (!in.eof() && in.fail()) return false;
    std::printf("replay: %s (%zu bytes)\n", input.c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int k = 1; k < argc; ++k)
        if (!inputs_of(argv[k], inputs)) {
            std::fprintf(stderr, "replay: cannot read %s\n", argv[k]);
            return 2;
        }
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: no inputs (usage: %s FILE_OR_FOLDER...)\n", argv[0]);
        return 2;
    }
    for (const auto& input : inputs)
        if (!run_one(input)) {
            std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
            return 2;
        }
    std::printf("replay: %zu inputs, no invariant broken\n", inputs.size());
    return 0;
}
