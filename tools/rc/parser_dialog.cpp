// Dialogs of a resource script: the header statements and the controls.
//
// Controls are written either generically,
//   CONTROL "text", id, class, style, x, y, cx, cy
// (class a name in quotes or a bare predefined name; the style is exactly
// the one given), or in a short form with a default style:
//
//   form                            class     default style
//   LTEXT  "text", id, x, y, cx, cy STATIC    WS_CHILD|WS_VISIBLE|WS_GROUP|SS_LEFT
//   RTEXT  "text", id, x, y, cx, cy STATIC    WS_CHILD|WS_VISIBLE|WS_GROUP|SS_RIGHT
//   CTEXT  "text", id, x, y, cx, cy STATIC    WS_CHILD|WS_VISIBLE|WS_GROUP|SS_CENTER
//   ICON   name, id, x, y [, cx, cy] STATIC   WS_CHILD|WS_VISIBLE|SS_ICON
//   PUSHBUTTON    "text", id, ...  BUTTON    WS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON
//   DEFPUSHBUTTON "text", id, ...  BUTTON    WS_CHILD|WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
//   GROUPBOX      "text", id, ...  BUTTON    WS_CHILD|WS_VISIBLE|BS_GROUPBOX
//   EDITTEXT  id, x, y, cx, cy     EDIT      WS_CHILD|WS_VISIBLE|WS_BORDER|WS_TABSTOP|ES_LEFT
//   COMBOBOX  id, x, y, cx, cy     COMBOBOX  WS_CHILD|WS_VISIBLE|WS_TABSTOP|CBS_SIMPLE
//   LISTBOX   id, x, y, cx, cy     LISTBOX   WS_CHILD|WS_VISIBLE|WS_BORDER|LBS_NOTIFY
//   SCROLLBAR id, x, y, cx, cy     SCROLLBAR WS_CHILD|WS_VISIBLE|SBS_HORZ
//
// A short form may end in ", style": its names and numbers are added to the
// default and NOT name takes one away; where the style sets a control type of
// its own (the low bits: BS_, SS_, ES_ alignment, CBS_, SBS_VERT) it replaces
// the default's type, so COMBOBOX ... CBS_DROPDOWNLIST is a drop-down list.
//
// The dialog's style is the STYLE given (WS_POPUP|WS_BORDER|WS_SYSMENU when
// there is none); CAPTION adds WS_CAPTION, FONT adds DS_SETFONT.
#include "tools/rc/parser.h"

#include "tools/rc/encode.h"

namespace rc {
namespace {

enum class Arguments {
    TextIdRect,  // "text", id, x, y, cx, cy
    IdRect,      // id, x, y, cx, cy
    Icon,        // name, id, x, y [, cx, cy]
};

struct ControlForm {
    std::string_view keyword;
    const char* class_name;
    uint32_t style;
    uint32_t type_mask;
    Arguments arguments;
};

constexpr uint32_t kChildVisible = 0x50000000;  // WS_CHILD | WS_VISIBLE
constexpr uint32_t kGroup = 0x00020000;
constexpr uint32_t kTabStop = 0x00010000;
constexpr uint32_t kBorder = 0x00800000;

constexpr ControlForm kControlForms[] = {
    {"LTEXT", "STATIC", kChildVisible | kGroup | 0x0, 0x0F, Arguments::TextIdRect},
    {"RTEXT", "STATIC", kChildVisible | kGroup | 0x2, 0x0F, Arguments::TextIdRect},
    {"CTEXT", "STATIC", kChildVisible | kGroup | 0x1, 0x0F, Arguments::TextIdRect},
    {"ICON", "STATIC", kChildVisible | 0x3, 0x0F, Arguments::Icon},
    {"PUSHBUTTON", "BUTTON", kChildVisible | kTabStop | 0x0, 0x0F, Arguments::TextIdRect},
    {"DEFPUSHBUTTON", "BUTTON", kChildVisible | kTabStop | 0x1, 0x0F, Arguments::TextIdRect},
    {"GROUPBOX", "BUTTON", kChildVisible | 0x7, 0x0F, Arguments::TextIdRect},
    {"EDITTEXT", "EDIT", kChildVisible | kBorder | kTabStop | 0x0, 0x03, Arguments::IdRect},
    {"COMBOBOX", "COMBOBOX", kChildVisible | kTabStop | 0x1, 0x03, Arguments::IdRect},
    {"LISTBOX", "LISTBOX", kChildVisible | kBorder | 0x1, 0x00, Arguments::IdRect},
    {"SCROLLBAR", "SCROLLBAR", kChildVisible | 0x0, 0x01, Arguments::IdRect},
};

constexpr uint32_t kDefaultDialogStyle = 0x80880000;  // WS_POPUP | WS_BORDER | WS_SYSMENU
constexpr uint32_t kCaptionStyle = 0x00C00000;        // WS_CAPTION

}  // namespace

void Parser::parse_dialog(ResourceName name, int line) {
    skip_memory_options();
    kernel::DialogTemplate dialog;
    dialog.x = coordinate();
    expect_punct(',');
    dialog.y = coordinate();
    expect_punct(',');
    dialog.cx = coordinate();
    expect_punct(',');
    dialog.cy = coordinate();

    std::optional<uint32_t> style;
    bool has_caption = false;
    while (true) {
        if (accept_keyword("STYLE")) {
            style = style_expression().apply(0);
        } else if (accept_keyword("CAPTION")) {
            dialog.caption = expect_string("the caption in quotes");
            has_caption = true;
        } else if (accept_keyword("FONT")) {
            const int font_line = m_lexer.peek().line;
            const long long size = signed_number("the font's point size");
            if (size <= 0 || size > 0xFFFF) fail_at(font_line, "font size out of range 1 to 65535");
            dialog.point_size = static_cast<uint16_t>(size);
            expect_punct(',');
            dialog.face_name = expect_string("the font's face name in quotes");
            dialog.has_font = true;
        } else if (accept_keyword("MENU")) {
            const ResourceName menu = resource_name();
            dialog.menu_name = menu.name;
            dialog.menu_id = menu.id;
        } else if (accept_keyword("CLASS")) {
            dialog.class_name = expect_string("the class name in quotes");
        } else {
            break;
        }
    }
    dialog.style = style.value_or(kDefaultDialogStyle) | (has_caption ? kCaptionStyle : 0);

    if (!m_lexer.peek().is_name("BEGIN") && !m_lexer.peek().is_punct('{')) {
        expected("STYLE, CAPTION, FONT, MENU, CLASS or BEGIN");
    }
    begin_block();
    while (true) {
        const int control_line = m_lexer.peek().line;
        if (accept_block_end()) break;
        if (dialog.controls.size() == kernel::kDialogMaxControls) {
            fail_at(control_line, "a dialog holds at most 255 controls");
        }
        dialog.controls.push_back(parse_control());
    }
    add_resource(kernel::ResourceType::Dialog, std::move(name), encode_dialog(dialog), line);
}

kernel::DialogControl Parser::parse_control() {
    if (accept_keyword("CONTROL")) return parse_generic_control();
    const ControlForm* form = nullptr;
    for (const ControlForm& candidate : kControlForms) {
        if (m_lexer.peek().is_name(candidate.keyword)) form = &candidate;
    }
    if (form == nullptr) {
        expected("a control (CONTROL, LTEXT, RTEXT, CTEXT, ICON, PUSHBUTTON, DEFPUSHBUTTON, GROUPBOX, "
                 "EDITTEXT, COMBOBOX, LISTBOX, SCROLLBAR) or END");
    }
    m_lexer.take();

    kernel::DialogControl control;
    control.class_name = form->class_name;
    if (form->arguments == Arguments::TextIdRect) {
        control.text = expect_string("the control text in quotes");
        expect_punct(',');
    } else if (form->arguments == Arguments::Icon) {
        control.text = string_or_name("the icon name");
        expect_punct(',');
    }
    control.id = command_id();
    expect_punct(',');
    control.x = coordinate();
    expect_punct(',');
    control.y = coordinate();
    bool has_size = true;
    if (form->arguments == Arguments::Icon) {
        has_size = accept_punct(',');
    } else {
        expect_punct(',');
    }
    if (has_size) {
        control.cx = coordinate();
        expect_punct(',');
        control.cy = coordinate();
    }
    uint32_t style = form->style;
    if (has_size && accept_punct(',')) {
        const StyleBits bits = style_expression();
        if ((bits.set & form->type_mask) != 0) style &= ~form->type_mask;
        style = bits.apply(style);
    }
    control.style = style;
    return control;
}

kernel::DialogControl Parser::parse_generic_control() {
    kernel::DialogControl control;
    control.text = string_or_name("the control text");
    expect_punct(',');
    control.id = command_id();
    expect_punct(',');
    control.class_name = string_or_name("the control class");
    expect_punct(',');
    control.style = style_expression().apply(0);
    expect_punct(',');
    control.x = coordinate();
    expect_punct(',');
    control.y = coordinate();
    expect_punct(',');
    control.cx = coordinate();
    expect_punct(',');
    control.cy = coordinate();
    return control;
}

}  // namespace rc
