// Replays every saved crash input and every seed through its fuzz target:
// one test per file, each in a process of its own under ctest, so an input
// that crashes again fails its own test. An input whose fault is known and
// not yet mended has a file NAME.fixme beside it saying which fault; its
// test is skipped with that text.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define VISTRUM_FUZZ_TARGET(name) extern "C" int fuzz_##name##_one_input(const uint8_t* data, size_t size);
#include "fuzz_targets.inc"
#undef VISTRUM_FUZZ_TARGET

namespace {

namespace fs = std::filesystem;

struct Target {
    std::string name;
    int (*one_input)(const uint8_t* data, size_t size);
};

const std::vector<Target>& targets() {
#define VISTRUM_FUZZ_TARGET(name) {#name, fuzz_##name##_one_input},
    static const std::vector<Target> all = {
#include "fuzz_targets.inc"
    };
#undef VISTRUM_FUZZ_TARGET
    return all;
}

struct Input {
    const Target* target;
    std::string kind;  // "crash" or "seed"
    fs::path path;
};

// gtest prints the parameter beside each test's name: the file's path.
void PrintTo(const Input& input, std::ostream* os) { *os << input.path.string(); }

std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name[0] != '.' && e.path().extension() != ".fixme") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Input> all_inputs() {
    std::vector<Input> inputs;
    for (const Target& t : targets()) {
        for (const fs::path& p : files_in(fs::path(VISTRUM_FUZZ_CRASHES) / t.name)) inputs.push_back({&t, "crash", p});
        for (const fs::path& p : files_in(fs::path(VISTRUM_FUZZ_SEEDS) / t.name)) inputs.push_back({&t, "seed", p});
    }
    return inputs;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// target_kind_file, with every character that is not a letter or a digit as '_'.
std::string test_name(const ::testing::TestParamInfo<Input>& info) {
    std::string name = info.param.target->name + "_" + info.param.kind + "_" + info.param.path.filename().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

class Replay : public ::testing::TestWithParam<Input> {};

TEST_P(Replay, RunsCleanly) {
    const Input& input = GetParam();
    fs::path fixme = input.path;
    fixme += ".fixme";
    if (fs::exists(fixme)) GTEST_SKIP() << read_file(fixme);
    const std::string bytes = read_file(input.path);
    // A fault aborts the process (the target's own checks, ASan and UBSan
    // in the sanitizer build); a clean run returns 0, as libFuzzer expects.
    EXPECT_EQ(input.target->one_input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0)
        << input.path;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(all_inputs()), test_name);

// The build makes seeds for every target; without them the fuzzers would
// start from nothing and this replay would miss the program's own files.
TEST(FuzzSeeds, EveryTargetHasSeeds) {
    for (const Target& t : targets()) {
        EXPECT_FALSE(files_in(fs::path(VISTRUM_FUZZ_SEEDS) / t.name).empty()) << t.name;
    }
}

}  // namespace
