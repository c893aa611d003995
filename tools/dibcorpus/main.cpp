// Writes the bad-bitmap corpus into a folder, one NAME.DIB per file, made
// from the genuine test bitmap.
//
//   vistrum_dibcorpus <VISTRUM.DIB> <folder> [--sample]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/dibcorpus/corpus.h"

// Reads the genuine bitmap whole, has make_corpus build all the files in memory, then writes out
// the chosen ones and stops at the first that fails. It returns 2 for wrong arguments, 1 for
// unusable input or a failed write, and 0 when done.
int main(int argc, char** argv) {
    const bool sample = argc == 4 && std::strcmp(argv[3], "--sample") == 0;
    if (argc != 3 && !sample) {
        std::fprintf(stderr, "usage: vistrum_dibcorpus <VISTRUM.DIB> <folder> [--sample]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream genuine;
    // A file that cannot be opened adds nothing here, so make_corpus gets an empty string and the
    // run ends with the message below.
    genuine << in.rdbuf();
    const std::vector<dibcorpus::CorpusFile> files = dibcorpus::make_corpus(genuine.str());
    if (files.empty()) {
        std::fprintf(stderr, "vistrum_dibcorpus: %s is not the genuine test bitmap\n", argv[1]);
        return 1;
    }
    const std::filesystem::path folder = argv[2];
    std::error_code ec;
    // The error code keeps this from throwing; a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(folder, ec);
    int written = 0, balanced = 0;
    for (const dibcorpus::CorpusFile& f : files) {
        if (sample && !f.sample) continue;
        balanced += f.balanced ? 1 : 0;
        std::ofstream out(folder / (f.name + ".DIB"), std::ios::binary | std::ios::trunc);
        out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "vistrum_dibcorpus: cannot write %s\n", (folder / f.name).c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d files in %s, %d with image bytes that keep the genuine sum\n", written, folder.c_str(), balanced);
    return 0;
}
