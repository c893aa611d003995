// The bad-bitmap corpus through the real program: each file as VISTRUM.DIB
// beside it, the BitBlt, zoom and scroll benchmarks started (F5, F6, F7, each
// answered with Return, which closes a result dialog or message 108), then
// Alt+F4. For every file: message 108 or nothing, exit 0, nothing alive at
// exit and no sanitizer report. The sanitizer build runs the whole corpus,
// the others its nastiest few dozen files.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "tests/e2e/vistrum_run.h"
#include "tools/dibcorpus/corpus.h"

namespace {

constexpr bool kSampleOnly = !VISTRUM_DIB_CORPUS_FULL;

const char kMessage108[] = "Für diesen Test wird die original Testbitmap VISTRUM.DIB benötigt!";

// The named file, made from the genuine VISTRUM.DIB beside the program.
std::optional<dibcorpus::CorpusFile> corpus_file(const std::string& name) {
    std::ifstream in(e2e::bin_dir() / "VISTRUM.DIB", std::ios::binary);
    std::ostringstream genuine;
    genuine << in.rdbuf();
    return dibcorpus::make_corpus_file(genuine.str(), name);
}

class BadBitmap : public ::testing::TestWithParam<std::string> {};

TEST_P(BadBitmap, GivesMessage108OrNothingAndLeavesNothing) {
    const std::optional<dibcorpus::CorpusFile> file = corpus_file(GetParam());
    ASSERT_TRUE(file) << "no genuine VISTRUM.DIB in " << e2e::bin_dir();
    e2e::Sandbox box;
    e2e::RunSetup setup;
    setup.options = {"--screen=640x480"};
    setup.companion_files = false;
    setup.files = {{"VISTRUM.DIB", file->bytes}};
    setup.script = "key F5\nkey Return\nkey F6\nkey Return\nkey F7\nkey Return\nkey alt+F4\n";
    setup.limit_seconds = 60;
    const e2e::RunResult r = box.run(setup);

    EXPECT_FALSE(r.killed);
    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.err;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error"}) {
        EXPECT_EQ(r.err.find(report), std::string::npos) << r.err;
    }
    const auto boxes = r.events_named("messagebox");
    for (const e2e::JsonValue* message : boxes) EXPECT_EQ(message->text("text"), kMessage108);
    // Image bytes that keep the genuine sum where the loader reads them pass
    // the check whenever the loader takes the file.
    if (file->balanced) {
        EXPECT_TRUE(boxes.empty()) << "the balanced image bytes failed the byte sum";
    }
    ASSERT_FALSE(r.events.empty());
    const e2e::JsonValue& exit = r.events.back();
    EXPECT_EQ(exit.text("event"), "exit");
    EXPECT_EQ(exit.integer("code"), 0);
    const e2e::JsonValue* alive = exit.get("alive");
    ASSERT_NE(alive, nullptr);
    for (const char* kind : {"windows", "dcs", "gdi", "local", "global", "files"}) {
        ASSERT_TRUE(alive->has(kind)) << kind;
        EXPECT_EQ(alive->integer(kind), 0) << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadBitmap, ::testing::ValuesIn(dibcorpus::corpus_names(kSampleOnly)),
                         [](const auto& info) { return info.param; });

}  // namespace
