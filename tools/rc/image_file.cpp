// The text form of icons and cursors.
#include "tools/rc/image_file.h"

#include <array>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "tools/rc/compile_error.h"

namespace rc {
namespace {

// Turns the text drawing of an icon or cursor into its size, hot spot and one colour code per
// pixel, row by row. The constructor cuts the text into lines; the header, the legend and the
// pixel rows are then read strictly in that order, because a row can be checked only against the
// width and the legend before it. The three steps share one line index, which moves on only when a
// line has been skipped or accepted, so an error names the line that caused it.
std::vector<std::string> split_words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::optional<uint8_t> colour_code(std::string_view name) {
    if (name == "transparent") return kernel::kImageTransparent;
    if (name == "inverted") return kernel::kImageInverted;
    // The position in kImageColours is itself the code, so reordering that table would change the
    // compiled pixels. Names must match exactly, case included.
    for (uint8_t code = 0; code < 16; ++code) {
        if (name == kernel::kImageColours[code].name) return code;
    }
    return std::nullopt;
}

class ImageTextParser {
public:
    ImageTextParser(const std::string& path, const std::string& text, kernel::ResourceType type)
        : m_path(path), m_type(type), m_kind(type == kernel::ResourceType::Cursor ? "cursor" : "icon") {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // getline removes only the \n. With CRLF line ends the \r would count as a pixel, and
            // a row of 32 would measure 33.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            m_lines.push_back(line);
        }
    }

    ImageCodes parse() {
        read_header();
        read_legend();
        read_pixels();
        return m_image;
    }

private:
    [[noreturn]] void fail(const std::string& message) const {
        // m_line counts from 0, messages from 1. When the text has run out, the reported line is
        // the one after the last.
        throw CompileError(m_path, static_cast<int>(m_line) + 1, message);
    }

    // The next line that is neither blank nor a comment, split into words.
    std::vector<std::string> next_statement() {
        // Stops on the statement without stepping past it: the caller advances m_line once the
        // words are accepted. An empty result means the end of the text.
        for (; m_line < m_lines.size(); ++m_line) {
            std::vector<std::string> words = split_words(m_lines[m_line]);
            if (!words.empty() && words[0][0] != '#') return words;
        }
        return {};
    }

    uint16_t number(const std::string& word, unsigned limit, const char* what) {
        unsigned value = 0;
        // Five digits are enough for 65535 and hold the value to 99999, so the sum cannot overflow
        // before the limit is tested. Leading zeros count, so 000032 is refused.
        if (word.empty() || word.size() > 5) fail(std::string("expected ") + what);
        for (char c : word) {
            if (c < '0' || c > '9') fail(std::string("expected ") + what);
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value > limit) fail(std::string(what) + " out of range");
        return static_cast<uint16_t>(value);
    }

    void read_header() {
        const std::vector<std::string> words = next_statement();
        const bool cursor = m_type == kernel::ResourceType::Cursor;
        // The count must match exactly, so a remark at the end of the header line is an error.
        const std::size_t expected_words = cursor ? 6 : 3;
        if (words.empty() || words[0] != m_kind) fail(std::string("expected \"") + m_kind + "\" and the size");
        if (words.size() != expected_words || (cursor && words[3] != "hotspot")) {
            fail(cursor ? "expected \"cursor WIDTH HEIGHT hotspot X Y\"" : "expected \"icon WIDTH HEIGHT\"");
        }
        m_image.type = m_type;
        m_image.width = number(words[1], kernel::kImageMaxSide, "a width of 1 to 256");
        m_image.height = number(words[2], kernel::kImageMaxSide, "a height of 1 to 256");
        // number() checks only the upper limit, so zero has to be caught here.
        if (m_image.width == 0 || m_image.height == 0) fail("an image needs a width and a height of 1 to 256");
        if (cursor) {
            m_image.hot_x = number(words[4], 0xFFFF, "the hot spot");
            m_image.hot_y = number(words[5], 0xFFFF, "the hot spot");
            // The hot spot counts from 0: in a cursor 32 wide, 31 is the last column allowed.
            if (m_image.hot_x >= m_image.width || m_image.hot_y >= m_image.height) {
                fail("the hot spot lies outside the cursor");
            }
        } else {
            // An icon's hot spot is its centre, rounded down: a side of 32 gives 16, a side of 15
            // gives 7.
            m_image.hot_x = static_cast<uint16_t>(m_image.width / 2);
            m_image.hot_y = static_cast<uint16_t>(m_image.height / 2);
        }
        ++m_line;
    }

    void read_legend() {
        while (true) {
            const std::vector<std::string> words = next_statement();
            if (words.empty()) fail("expected \"pixels\"");
            if (words[0] == "pixels" && words.size() == 1) break;
            if (words[0] != "legend" || words.size() != 3 || words[1].size() != 1) {
                fail("expected \"legend CHARACTER COLOUR\" or \"pixels\"");
            }
            const auto character = static_cast<unsigned char>(words[1][0]);
            if (character < 0x21 || character > 0x7E) fail("a legend character must be printable ASCII");
            const std::optional<uint8_t> code = colour_code(words[2]);
            if (!code) fail("unknown colour " + words[2]);
            if (!kernel::image_code_allowed(m_type, *code)) {
                fail(m_type == kernel::ResourceType::Cursor
                         ? "a cursor has only black, white, transparent and inverted pixels"
                         : "an icon has only the sixteen colours and transparent pixels");
            }
            // Tests whether the slot is filled, not its value, so colour code 0 also counts as
            // taken.
            if (m_legend[character]) fail(std::string("character ") + words[1] + " is in the legend twice");
            m_legend[character] = code;
            ++m_line;
        }
        ++m_line;
    }

    void read_pixels() {
        m_image.codes.reserve(static_cast<std::size_t>(m_image.width) * m_image.height);
        // Rows come straight from m_lines, not through next_statement(), so a row may begin with #
        // as a pixel character. A blank line between rows fails the width check.
        for (unsigned row = 0; row < m_image.height; ++row, ++m_line) {
            if (m_line >= m_lines.size()) fail("expected " + std::to_string(m_image.height) + " rows of pixels");
            const std::string& line = m_lines[m_line];
            if (line.size() != m_image.width) {
                fail("expected " + std::to_string(m_image.width) + " pixels in the row, found " +
                     std::to_string(line.size()));
            }
            for (char c : line) {
                const std::optional<uint8_t> code = m_legend[static_cast<unsigned char>(c)];
                if (!code) fail(std::string("character ") + c + " is not in the legend");
                m_image.codes.push_back(*code);
            }
        }
        // Blank lines may follow the last row, but a comment may not, since only next_statement()
        // knows about #.
        for (; m_line < m_lines.size(); ++m_line) {
            if (!split_words(m_lines[m_line]).empty()) fail("expected the end of the file after the pixel rows");
        }
    }

    std::string m_path;
    kernel::ResourceType m_type;
    const char* m_kind;
    std::vector<std::string> m_lines;
    std::size_t m_line = 0;
    // Indexed by the character as an unsigned byte; an empty slot is a character without a colour.
    std::array<std::optional<uint8_t>, 256> m_legend{};
    ImageCodes m_image;
};

}  // namespace

ImageCodes parse_image_text(const std::string& path, const std::string& text, kernel::ResourceType type) {
    return ImageTextParser(path, text, type).parse();
}

}  // namespace rc
