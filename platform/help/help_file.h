// The help file: our own plain-text format (README.md in this folder
// describes it), read into topics whose texts are Windows-1252 bytes, ready
// for GDI.
//
// The reader is strict: a file that breaks a rule is refused whole, with the
// line and the reason, so that a damaged file never shows half a topic. Every
// size is bounded (the file, a line, a title, the number of topics).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/types.h"

namespace help {

inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;
inline constexpr std::size_t kMaxLineBytes = 1000;
inline constexpr std::size_t kMaxTitleBytes = 80;
inline constexpr std::size_t kMaxTopics = 1000;
// The first line that is neither blank nor a comment.
inline constexpr std::string_view kMagicLine = "#vistrum-help 1";

// One block of a topic's body, in the order of the file.
struct Block {
    enum class Kind { Paragraph, ListItem, Link };
    Kind kind = Kind::Paragraph;
    std::string text;         // Windows-1252; for a link, the target's title
    std::size_t target = 0;   // a link's topic index
};

struct Topic {
    DWORD context = 0;        // 0 for the contents and help on help
    std::string title;        // Windows-1252
    std::vector<Block> blocks;
};

struct HelpFile {
    // The contents and the help-on-help topic come first, then every
    // "#topic" in the order of the file.
    static constexpr std::size_t kContents = 0;
    static constexpr std::size_t kHelpOnHelp = 1;
    std::vector<Topic> topics;

    // The index of the topic with this context id, or nullopt.
    std::optional<std::size_t> find(DWORD context) const;
};

struct ParseError {
    std::size_t line = 0;  // 1-based; 0 for the file as a whole
    std::string reason;    // English, for tests and developers
};

struct ParseResult {
    std::optional<HelpFile> file;
    ParseError error;  // when there is no file
};

ParseResult parse_help_file(std::string_view bytes);

// Reads a help file through the drive map (_lopen/_lread), at most
// kMaxFileBytes; nullopt when it cannot be opened or read, or is larger.
std::optional<std::string> read_help_bytes(LPCSTR dos_path);

}  // namespace help
