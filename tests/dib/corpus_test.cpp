// The bad-bitmap corpus through the loader, the check and the palette in
// this process: whatever a file holds, they stay inside their blocks (the
// sanitizer build shows it), and image bytes that the corpus balanced to the
// genuine sum pass the check whenever the loader takes the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/dib/dib_files.h"
#include "tools/dibcorpus/corpus.h"

namespace {

using namespace dib_test;

TEST_F(DibFiles, TheCorpusLoadsChecksAndMakesPalettesSafely) {
    const char* bin = std::getenv("VISTRUM_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    std::ifstream in(std::filesystem::path(bin) / "VISTRUM.DIB", std::ios::binary);
    std::ostringstream genuine;
    genuine << in.rdbuf();
    const std::vector<dibcorpus::CorpusFile> files = dibcorpus::make_corpus(genuine.str());
    ASSERT_EQ(files.size(), dibcorpus::corpus_names(false).size());
    int passed = 0;
    for (const dibcorpus::CorpusFile& f : files) {
        SCOPED_TRACE(f.name);
        HGLOBAL hDib = load(f.bytes);
        if (!hDib) continue;
        const BOOL genuine_sum = CheckTestBitmap(hDib, TestBitmapSum);
        if (f.balanced) {
            EXPECT_TRUE(genuine_sum);
        }
        passed += genuine_sum ? 1 : 0;
        const HPALETTE hPalette = PaletteFromDib(hDib);
        if (hPalette) {
            EXPECT_TRUE(DeleteObject(hPalette));
        }
        EXPECT_EQ(GlobalFree(hDib), 0);
        EXPECT_EQ(kernel::local_heap_used(), 0u);
    }
    // The corpus is meant to reach the benchmarks, not only the loader's refusals.
    EXPECT_GT(passed, 0);
}

}  // namespace
