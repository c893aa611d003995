// The bad-bitmap corpus: several hundred bad and odd test bitmaps made from
// the genuine VISTRUM.DIB. Each header field at its edges and past them
// (sizes, counts, offsets, bit depths, compressions, planes), the file cut
// at every header byte and inside the table and the bits, sizes that wrap
// 16 and 32 bits, core-header and header-less forms; wherever the loader
// can still find them, the image bytes keep the genuine byte sum, so the
// benchmarks really run on the crafted header.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dibcorpus {

struct CorpusFile {
    std::string name;  // letters, digits and '_' (a file name or a test name)
    std::string bytes;
    bool sample = false;    // among the few dozen nastiest
    bool balanced = false;  // the image bytes keep the genuine sum where the loader reads them
};

// Every file's name, in order; with `sample_only` the nastiest few dozen.
std::vector<std::string> corpus_names(bool sample_only);

// The files, made from the genuine file's bytes; empty when `genuine` is not
// a "BM" file with a 40-byte header, a colour table and its bits.
std::vector<CorpusFile> make_corpus(const std::string& genuine);

// The one file of that name; nullopt for an unknown name or a genuine file
// that is not one.
std::optional<CorpusFile> make_corpus_file(const std::string& genuine, const std::string& name);

}  // namespace dibcorpus
