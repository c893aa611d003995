// DrawText: text formatted in a rectangle, in lines, with mnemonic prefixes.
#include <cstring>

#include "platform/gdi/text_draw.h"

using namespace gdi;

namespace {

// Formats text inside a rectangle and either draws it or measures it. The text is split at line
// ends, mnemonic prefixes are taken out, and long lines may be wrapped at spaces; the resulting
// lines gather in a Layout. All of them are measured before any is placed, since alignment and
// DT_CALCRECT need the widths. Layout is done in pixels, and sizes return to logical units just
// for the caller.
constexpr int kTabColumns = 8;  // a tab stop every eight average character widths

// DrawText's working lists, kept from call to call (GDI runs on one thread,
// and DrawText calls nothing that could call it again): once they have
// grown, a text costs no allocation.
struct Layout {
    std::vector<std::string_view> raw;  // the text's lines
    std::vector<MnemonicText> lines;    // as shown; the first `count` are this call's
    std::size_t count = 0;
    std::vector<int> widths;            // of each line, pixels
    int width = 0;                      // of the widest line
    MnemonicText whole;                 // a line before it is broken into words

    void clear() {
        raw.clear();
        count = 0;
        widths.clear();
        width = 0;
    }
    MnemonicText& next_line() {
        if (count == lines.size()) lines.emplace_back();
        return lines[count++];
    }
};

Layout& layout_scratch() {
    static auto* layout = new Layout();  // lives until exit
    return *layout;
}

// Splits at line ends ("\r\n", "\n" or "\r") unless single-line.
void split_lines(std::string_view text, bool single_line, std::vector<std::string_view>& lines) {
    if (single_line) {
        lines.push_back(text);
        return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
}

void shown_text(std::string_view text, bool prefixes, MnemonicText& out) {
    if (prefixes) return strip_mnemonics(text, out);
    out.text.assign(text);
    out.underlined.assign(text.size(), false);
}

// Breaks one line at spaces so that each piece fits `width` where it can; a
// word wider than `width` stays whole on a line of its own. `line` is not
// one of out's lines.
void break_words(const FontFace& face, const MnemonicText& line, int width, int tab_width, Layout& out) {
    // A line that fits is one piece: its words, measured one more at a
    // time, would all fit too.
    if (text_line_width(face, TextLine{line.text, nullptr, tab_width}) <= width) {
        out.next_line() = line;
        return;
    }
    std::size_t start = 0;
    while (start <= line.text.size()) {
        std::size_t end = start, fits = std::string::npos;
        while (end < line.text.size()) {
            std::size_t word_end = line.text.find(' ', end);
            if (word_end == std::string::npos) word_end = line.text.size();
            const TextLine piece{std::string_view(line.text).substr(start, word_end - start), nullptr, tab_width};
            if (text_line_width(face, piece) > width && fits != std::string::npos) break;
            fits = word_end;
            end = word_end < line.text.size() ? word_end + 1 : word_end;
            if (word_end == line.text.size()) break;
        }
        if (fits == std::string::npos) fits = line.text.size();
        MnemonicText& piece = out.next_line();
        piece.text.assign(line.text, start, fits - start);
        piece.underlined.assign(line.underlined.begin() + static_cast<std::ptrdiff_t>(start),
                                line.underlined.begin() + static_cast<std::ptrdiff_t>(fits));
        start = fits;
        while (start < line.text.size() && line.text[start] == ' ') ++start;
        if (start >= line.text.size()) break;
    }
}

}  // namespace

int16_t DrawText(HDC hDC, LPCSTR lpString, int16_t nCount, LPRECT lpRect, WORD wFormat) {
    DeviceContext* dc = lookup_dc(hDC);
    if (dc == nullptr || lpRect == nullptr || lpString == nullptr) return 0;
    const FontFace* face = dc->font().face();
    if (face == nullptr) return 0;
    const std::size_t length = nCount < 0 ? std::strlen(lpString) : static_cast<std::size_t>(nCount);
    const std::string_view text(lpString, length);
    const bool single = (wFormat & DT_SINGLELINE) != 0;
    const int tab_width = (wFormat & DT_EXPANDTABS) ? kTabColumns * face->metrics().tmAveCharWidth : 0;
    const Rect box = dc->to_surface(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);

    Layout& layout = layout_scratch();
    layout.clear();
    split_lines(text, single, layout.raw);
    const bool prefixes = (wFormat & DT_NOPREFIX) == 0;
    const bool word_break = (wFormat & DT_WORDBREAK) && !single;
    for (std::string_view raw : layout.raw) {
        if (word_break) {
            shown_text(raw, prefixes, layout.whole);
            break_words(*face, layout.whole, box.width(), tab_width, layout);
        } else {
            shown_text(raw, prefixes, layout.next_line());
        }
    }
    const int line_height =
        face->height() + ((wFormat & DT_EXTERNALLEADING) ? face->metrics().tmExternalLeading : 0);
    for (std::size_t i = 0; i < layout.count; ++i) {
        layout.widths.push_back(text_line_width(*face, TextLine{layout.lines[i].text, nullptr, tab_width}));
        layout.width = std::max(layout.width, layout.widths.back());
    }
    const int height = line_height * static_cast<int>(layout.count);

    if (wFormat & DT_CALCRECT) {
        lpRect->right = static_cast<int16_t>(lpRect->left + dc->mapping().length_to_logical_x(layout.width));
        lpRect->bottom = static_cast<int16_t>(lpRect->top + dc->mapping().length_to_logical_y(height));
        return static_cast<int16_t>(dc->mapping().length_to_logical_y(height));
    }

    int top = box.top;
    if (single && (wFormat & DT_VCENTER)) top = box.top + (box.height() - line_height) / 2;
    if (single && (wFormat & DT_BOTTOM)) top = box.bottom - line_height;
    const Region clip = (wFormat & DT_NOCLIP) ? dc->clip() : dc->clip().intersected(box);
    for (std::size_t i = 0; i < layout.count; ++i, top += line_height) {
        int left = box.left;
        if (wFormat & DT_CENTER) left = box.left + (box.width() - layout.widths[i]) / 2;
        if (wFormat & DT_RIGHT) left = box.right - layout.widths[i];
        draw_text_line(*dc, clip, *face, left, top, TextLine{layout.lines[i].text, &layout.lines[i].underlined, tab_width});
    }
    return static_cast<int16_t>(dc->mapping().length_to_logical_y(height));
}
