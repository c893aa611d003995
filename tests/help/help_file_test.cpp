// The help file reader: what a good file gives, every rule a bad file can
// break (with the line it breaks it on), and the program's own help file.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/help/help_file.h"

namespace {

using help::Block;
using help::HelpFile;

const std::string kHeader = "#vistrum-help 1\n#contents Inhalt\n#helponhelp Hilfe verwenden\n";

// One text mixes what a good file may contain: comments and a blank line before the header, a CR
// LF line among LF lines, and a link to 12100 that stands before that topic is defined. The link
// can get its index and title only once the later topic is known.
TEST(HelpFileReader, ReadsTopicsParagraphsListsAndLinks) {
    const std::string text =
        "; a comment before the header\n"
        "\n"
        "#vistrum-help 1\r\n"
        "#contents Inhalt\n"
        "Erster Absatz,\n"
        "  über zwei Zeilen.\n"
        "\n"
        "=> 12100\n"
        "=> helponhelp\n"
        "#helponhelp Hilfe verwenden\n"
        "- Punkt\teins\n"
        "- Punkt zwei\n"
        "; a comment inside a topic\n"
        "weiter zwei\n"
        "#topic 12100 Benchmark Linien\n";
    const help::ParseResult r = help::parse_help_file(text);
    ASSERT_TRUE(r.file) << r.error.line << ": " << r.error.reason;
    const HelpFile& file = *r.file;
    ASSERT_EQ(file.topics.size(), 3u);

    // The two fixed topics are reached by constant index, numbered topics by find().
    const help::Topic& contents = file.topics[HelpFile::kContents];
    EXPECT_EQ(contents.title, "Inhalt");
    ASSERT_EQ(contents.blocks.size(), 3u);
    EXPECT_EQ(contents.blocks[0].kind, Block::Kind::Paragraph);
    // The two UTF-8 bytes of the umlaut become the single byte FC. The literal is split after it
    // because b and e are hex digits and would otherwise be read as part of the escape.
    EXPECT_EQ(contents.blocks[0].text, "Erster Absatz, \xFC" "ber zwei Zeilen.");  // joined, in Windows-1252
    EXPECT_EQ(contents.blocks[1].kind, Block::Kind::Link);
    // A target is an index into topics, not a context id: 12100 is the third topic, so index 2.
    EXPECT_EQ(contents.blocks[1].target, 2u);
    EXPECT_EQ(contents.blocks[1].text, "Benchmark Linien");  // a link shows its target's title
    EXPECT_EQ(contents.blocks[2].target, HelpFile::kHelpOnHelp);

    const help::Topic& on_help = file.topics[HelpFile::kHelpOnHelp];
    ASSERT_EQ(on_help.blocks.size(), 2u);
    EXPECT_EQ(on_help.blocks[0].kind, Block::Kind::ListItem);
    EXPECT_EQ(on_help.blocks[0].text, "Punkt eins");  // a tab is a blank
    EXPECT_EQ(on_help.blocks[1].text, "Punkt zwei weiter zwei");  // a line continues the item

    EXPECT_EQ(file.find(12100), std::optional<std::size_t>(2));
    EXPECT_EQ(file.topics[2].context, 12100u);
    EXPECT_FALSE(file.find(12200));
    // Contents and help on help were given no context id in the text, and asking for 0 must not
    // find either of them.
    EXPECT_FALSE(file.find(0));
}

TEST(HelpFileReader, RefusesABrokenFileWithTheLineAndReason) {
    const std::string long_line(1001, 'a');
    // The NUL case passes its length of 6, because a string built from the bare literal would end
    // at the NUL and lose the byte under test.
    const struct {
        const char* what;
        std::string text;
        std::size_t line;
        const char* reason;  // a part of the reason
    } cases[] = {
        {"an empty file is no help file", "", 0, "not a help file"},
        {"a file of another kind", "Hello\n", 1, "not a help file"},
        {"a header of another version", "#vistrum-help 2\n", 1, "not a help file"},
        {"no contents", "#vistrum-help 1\n#helponhelp H\n", 0, "no #contents"},
        {"no help on help", "#vistrum-help 1\n#contents I\n", 0, "no #helponhelp"},
        {"text before the first topic", "#vistrum-help 1\nText\n", 2, "before the first topic"},
        {"an unknown directive", kHeader + "#titel X\n", 4, "unknown directive #titel"},
        {"a topic without a title", kHeader + "#topic 5\n", 4, "needs a title"},
        {"a title longer than 80 bytes", kHeader + "#topic 5 " + std::string(81, 'x') + "\n", 4, "longer than 80"},
        {"context 0 is no context", kHeader + "#topic 0 Null\n", 4, "context id"},
        {"a context beyond 32 bits", kHeader + "#topic 4294967296 Zu gross\n", 4, "context id"},
        {"a context that is no number", kHeader + "#topic 12a00 X\n", 4, "context id"},
        {"two topics for one context", kHeader + "#topic 7 A\n#topic 7 B\n", 5, "second topic for context 7"},
        {"a second contents", kHeader + "#contents Noch einmal\n", 4, "second #contents"},
        {"a link to a topic not in the file", kHeader + "=> 999\n#topic 5 F\n", 4, "not in the file: 999"},
        {"a link without a target", kHeader + "=>\n", 4, "a link needs"},
        {"an empty list item", kHeader + "-\n", 4, "empty list item"},
        {"a line longer than 1000 bytes", kHeader + long_line + "\n", 4, "longer than 1000"},
        {"a NUL byte", kHeader + std::string("Te\0xt\n", 6), 4, "NUL"},
        {"another control byte", kHeader + "Te\x1bxt\n", 4, "control character"},
        {"bytes that are not UTF-8", kHeader + "gr\xFC\xDF" "e\n", 4, "not UTF-8"},
        {"a character Windows-1252 lacks", kHeader + "\xE2\x88\x9E\n", 4, "Windows-1252"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const help::ParseResult r = help::parse_help_file(c.text);
        EXPECT_FALSE(r.file);
        EXPECT_EQ(r.error.line, c.line);
        // Only a part of the reason is compared, so the wording around it may change; the full
        // reason is printed on failure.
        EXPECT_NE(r.error.reason.find(c.reason), std::string::npos) << r.error.reason;
    }
}

// Lines of 100 bytes are added until the text first exceeds the limit. They are well under 1000
// bytes each, so line length cannot be what gets the file refused.
TEST(HelpFileReader, RefusesAFileLargerThanTheLimit) {
    std::string text = kHeader;
    while (text.size() <= help::kMaxFileBytes) text += std::string(99, 'x') + "\n";
    const help::ParseResult r = help::parse_help_file(text);
    EXPECT_FALSE(r.file);
    EXPECT_NE(r.error.reason.find("larger"), std::string::npos);
}

TEST(HelpFileReader, RefusesMoreTopicsThanTheLimit) {
    std::string text = kHeader;
    for (std::size_t i = 1; i <= help::kMaxTopics + 1; ++i) text += "#topic " + std::to_string(i) + " T\n";
    const help::ParseResult r = help::parse_help_file(text);
    EXPECT_FALSE(r.file);
    EXPECT_EQ(r.error.line, 3 + help::kMaxTopics + 1);
}

// The program's help file, as the build ships it: it reads, it has a topic
// for every context id the program asks for, and the contents lead to each.
TEST(ProgramHelpFile, HasATopicForEveryContextOfTheProgram) {
    // Opened as binary so that the parser sees the bytes and line ends just as they are stored.
    std::ifstream in(VISTRUM_HELP_SOURCE, std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const help::ParseResult r = help::parse_help_file(bytes.str());
    ASSERT_TRUE(r.file) << r.error.line << ": " << r.error.reason;

    std::vector<DWORD> contexts = {10001, 10002, 10003, 10005, 10006, 10007, 10008, 11900,
                                   15052, 15053, 15054, 15055, 16009, 19200, 19400};
    // Nine commands give two ids each: 2100 gives 12100 and 12101, 2900 gives 12900 and 12901.
    // With the 15 ids above that makes 33.
    for (DWORD command = 2100; command <= 2900; command += 100) {
        contexts.push_back(command + 10000);  // the benchmark command
        contexts.push_back(command + 10001);  // its result dialog's help button
    }
    // A set, so a topic linked twice from the contents still counts once.
    std::set<std::size_t> linked;
    for (const Block& block : r.file->topics[HelpFile::kContents].blocks) {
        if (block.kind == Block::Kind::Link) linked.insert(block.target);
    }
    for (DWORD context : contexts) {
        SCOPED_TRACE(context);
        const std::optional<std::size_t> topic = r.file->find(context);
        // Must be an ASSERT, since the next lines dereference the result.
        ASSERT_TRUE(topic);
        EXPECT_FALSE(r.file->topics[*topic].blocks.empty());
        EXPECT_EQ(linked.count(*topic), 1u);
    }
    // The 33 contexts and the two fixed topics make 35. This holds only while the list above has
    // no id twice; a new context needs both an entry there and a topic in the help file.
    EXPECT_EQ(r.file->topics.size(), contexts.size() + 2);  // no topic the program cannot reach
}

}  // namespace
