// The help file reader: lines in, topics out, or the first rule broken.
#include "platform/help/help_file.h"

#include <map>

#include "platform/kernel/cp1252.h"

namespace help {
namespace {

// Turns the bytes of a help file into topics, or into an error naming the first broken rule and
// its line. parse_help_file cuts the input at line feeds, has clean_line check and convert each
// piece, and feeds the result to the Parser, which sends it to directive or body. Links are only
// noted on the way, since they may point forward, and finish resolves them after the last line.
// The first refusal stops the loop with its reason stored, so a partly built file is never handed
// out.
std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The word must end the text or be followed by a blank: "#topic 5" matches "#topic", "#topics"
// does not.
bool starts_with_word(std::string_view text, std::string_view word) {
    return text.substr(0, word.size()) == word && (text.size() == word.size() || text[word.size()] == ' ');
}

// A context id: 1 to 10 decimal digits, 1 .. 4294967295.
std::optional<DWORD> parse_context(std::string_view digits) {
    // Ten digits at most keep the sum far below the 64-bit limit, so one range check after the
    // loop is enough. Leading zeros count towards the ten.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    // Zero is refused because it means "no context id" in topics and links; 4294967296 has ten
    // digits and is stopped here.
    if (value == 0 || value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<DWORD>(value);
}

// Fed one line at a time: set_line before each line, finish once after all were accepted, then
// take. The current topic and the open paragraph carry over from line to line.
class Parser {
public:
    // The first two slots are reserved, so the contents and help on help keep their indices
    // wherever they stand in the file.
    Parser() { m_file.topics.resize(2); }

    // One line without its line end, already Windows-1252.
    bool line(std::string_view raw) {
        const std::string_view text = trim(raw);
        // Comments are skipped before anything else, so one inside a paragraph does not end it.
        if (!text.empty() && text.front() == ';') return true;
        if (!m_seen_magic) {
            if (text.empty()) return true;
            if (text != kMagicLine) return fail("not a help file: the first line must be \"#vistrum-help 1\"");
            m_seen_magic = true;
            return true;
        }
        // A line starting with '#' is taken as a directive, so body text cannot begin with one.
        if (!text.empty() && text.front() == '#') return directive(text);
        return body(text);
    }

    // The checks that need the whole file; then the file.
    bool finish() {
        m_line = 0;
        if (!m_seen_magic) return fail("not a help file: no \"#vistrum-help 1\" line");
        if (!m_seen[HelpFile::kContents]) return fail("no #contents topic");
        if (!m_seen[HelpFile::kHelpOnHelp]) return fail("no #helponhelp topic");
        for (const PendingLink& link : m_links) {
            // The fixed indices need no lookup, as both topics were just found to be present.
            const std::optional<std::size_t> target =
                link.context != 0 ? m_file.find(link.context) : std::optional<std::size_t>(link.topic_index);
            if (!target) {
                // Blames the line of the link, not the end of the file.
                m_line = link.line;
                return fail("link to a topic that is not in the file: " + std::to_string(link.context));
            }
            Block& block = m_file.topics[link.topic].blocks[link.block];
            block.target = *target;
            block.text = m_file.topics[*target].title;
        }
        return true;
    }

    void set_line(std::size_t number) { m_line = number; }
    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(std::string reason) {
        m_error = ParseError{m_line, std::move(reason)};
        return false;
    }
    const ParseError& error() const { return m_error; }
    // Moves the file out, so it can be taken only once.
    HelpFile take() { return std::move(m_file); }

private:
    // A link is resolved when every topic is known: by context id, or (id
    // 0) to the contents or help on help.
    struct PendingLink {
        // Indices rather than pointers, because both vectors may still grow and move their
        // elements.
        std::size_t topic;
        std::size_t block;
        DWORD context;
        std::size_t topic_index;
        std::size_t line;
    };

    bool directive(std::string_view text) {
        if (starts_with_word(text, "#contents")) return start_topic(HelpFile::kContents, 0, text.substr(9));
        if (starts_with_word(text, "#helponhelp")) return start_topic(HelpFile::kHelpOnHelp, 0, text.substr(11));
        if (starts_with_word(text, "#topic")) {
            const std::string_view rest = trim(text.substr(6));
            const std::size_t space = rest.find(' ');
            // For "#topic 12 Title" the space is at 2, the id is "12" and the title " Title" is
            // trimmed later. With no space the whole rest is the id, and start_topic refuses the
            // empty title.
            const std::optional<DWORD> context = parse_context(rest.substr(0, space));
            if (!context) return fail("#topic needs a context id from 1 to 4294967295");
            if (m_contexts.count(*context) != 0) return fail("a second topic for context " + std::to_string(*context));
            // The two reserved slots don't count towards the limit.
            if (m_file.topics.size() - 2 >= kMaxTopics) return fail("more than 1000 topics");
            // The size before the append is the new topic's index.
            m_contexts[*context] = m_file.topics.size();
            m_file.topics.emplace_back();
            return start_topic(m_file.topics.size() - 1, *context,
                               space == std::string_view::npos ? std::string_view() : rest.substr(space));
        }
        return fail("unknown directive " + std::string(text.substr(0, text.find(' '))));
    }

    bool start_topic(std::size_t index, DWORD context, std::string_view title_text) {
        const std::string_view title = trim(title_text);
        if (title.empty()) return fail("a topic needs a title");
        if (title.size() > kMaxTitleBytes) return fail("a title longer than 80 bytes");
        // Only the reserved topics are checked here; directive has already refused a repeated
        // context id.
        if (index < 2) {
            if (m_seen[index]) return fail(index == HelpFile::kContents ? "a second #contents" : "a second #helponhelp");
            m_seen[index] = true;
        }
        Topic& topic = m_file.topics[index];
        topic.context = context;
        topic.title = std::string(title);
        m_current = index;
        // Without this the next text line would be joined to the last block of a topic that may
        // have none yet.
        m_paragraph_open = false;
        return true;
    }

    bool body(std::string_view text) {
        if (!m_current) return text.empty() ? true : fail("text before the first topic");
        std::vector<Block>& blocks = m_file.topics[*m_current].blocks;
        if (text.empty()) {
            m_paragraph_open = false;
        } else if (starts_with_word(text, "=>")) {
            const std::string_view target = trim(text.substr(2));
            // Starts as a link to the contents, so that target needs no branch of its own. The
            // block index is right because the block is appended below.
            PendingLink link{*m_current, blocks.size(), 0, HelpFile::kContents, m_line};
            if (target == "helponhelp") {
                link.topic_index = HelpFile::kHelpOnHelp;
            } else if (target != "contents") {
                const std::optional<DWORD> context = parse_context(target);
                if (!context) return fail("a link needs a context id, \"contents\" or \"helponhelp\"");
                link.context = *context;
            }
            m_links.push_back(link);
            // The text stays empty until finish copies in the target's title.
            blocks.push_back({Block::Kind::Link, {}, 0});
            // Text after a link starts a new paragraph instead of running into the title.
            m_paragraph_open = false;
        } else if (starts_with_word(text, "-")) {
            // The dash needs a blank after it, so "-5 degrees" is ordinary text.
            const std::string_view item = trim(text.substr(1));
            if (item.empty()) return fail("an empty list item");
            blocks.push_back({Block::Kind::ListItem, std::string(item), 0});
            m_paragraph_open = true;
        } else if (m_paragraph_open) {
            // An open paragraph or list item means that the topic has a last block; the lines
            // "One" and "two" become "One two".
            blocks.back().text += ' ';
            blocks.back().text += text;
        } else {
            blocks.push_back({Block::Kind::Paragraph, std::string(text), 0});
            m_paragraph_open = true;
        }
        return true;
    }

    HelpFile m_file;
    ParseError m_error;
    std::size_t m_line = 0;
    bool m_seen_magic = false;
    bool m_seen[2] = {false, false};
    // Empty until the first topic starts; until then only blank lines and comments may follow the
    // magic line.
    std::optional<std::size_t> m_current;
    bool m_paragraph_open = false;
    std::map<DWORD, std::size_t> m_contexts;
    std::vector<PendingLink> m_links;
};

// The bytes of one line are checked before they mean anything: no NUL or
// other control character (a tab counts as a blank), UTF-8 that has a
// Windows-1252 form, and a bounded length.
std::optional<std::string> clean_line(std::string_view raw, Parser& parser) {
    // Accepts CR LF line ends. Only one CR is removed; another one is refused below as a control
    // character.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Counts the bytes as they stand in the file, before conversion to Windows-1252.
    if (raw.size() > kMaxLineBytes) {
        parser.fail("a line longer than 1000 bytes");
        return std::nullopt;
    }
    std::string spaced(raw);
    for (char& c : spaced) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\t') {
            c = ' ';
        } else if (byte == 0) {
            parser.fail("a NUL byte");
            return std::nullopt;
        } else if (byte < 0x20 || byte == 0x7F) {
            parser.fail("a control character");
            return std::nullopt;
        }
    }
    std::optional<std::string> bytes = kernel::utf8_to_cp1252(spaced);
    if (!bytes) parser.fail("not UTF-8, or a character Windows-1252 does not have");
    return bytes;
}

}  // namespace

std::optional<std::size_t> HelpFile::find(DWORD context) const {
    // The reserved topics have context 0, so that id must never match.
    if (context == 0) return std::nullopt;
    for (std::size_t i = 2; i < topics.size(); ++i) {
        if (topics[i].context == context) return i;
    }
    return std::nullopt;
}

ParseResult parse_help_file(std::string_view bytes) {
    Parser parser;
    ParseResult result;
    if (bytes.size() > kMaxFileBytes) {
        parser.fail("larger than 1 MiB");
        result.error = parser.error();
        return result;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::size_t number = 0;
    bool ok = true;
    while (ok && !bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view raw = bytes.substr(0, end);
        // A last line without a line feed is still read, and a final line feed adds no empty line:
        // "a\nb" is two lines, "a\n" is one.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        parser.set_line(++number);
        const std::optional<std::string> line = clean_line(raw, parser);
        // When clean_line fails it has already stored the reason, so the parser is not called.
        ok = line && parser.line(*line);
    }
    // finish runs only after a good read; otherwise it could replace the earlier error.
    if (ok && parser.finish()) {
        result.file = parser.take();
    } else {
        result.error = parser.error();
    }
    return result;
}

}  // namespace help
