// The dialog-open and dialog-end journal events.
#include "platform/dialog/dialog_journal.h"

#include <string>

#include "platform/dialog/controls.h"
#include "platform/dialog/navigation.h"
#include "platform/host/journal.h"

namespace dialog {

namespace {

// Writes one journal event when a dialog opens and one when it ends, and nothing while the journal
// is off. The open event lists the dialog's controls as a JSON array put together by hand, so
// class names and texts are converted to UTF-8 and quoted here first.
std::string quoted(const std::string& windows_1252) {
    return host::json_quote(host::windows_1252_to_utf8(windows_1252));
}

std::string class_name_of(HWND hwnd) {
    char name[64] = {};
    const int16_t length = GetClassName(hwnd, name, static_cast<int16_t>(sizeof(name)));
    return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string controls_json(HWND dialog) {
    std::string json = "[";
    for (HWND control : ChildList(dialog)) {
        // The opening bracket alone has size 1, so every control but the first gets a comma before
        // it.
        if (json.size() > 1) json += ',';
        json += "{\"id\":" + std::to_string(GetDlgCtrlID(control));
        json += ",\"class\":" + quoted(class_name_of(control));
        json += ",\"text\":" + quoted(std::string(WindowText(control).view())) + "}";
    }
    return json + "]";
}

}  // namespace

void journal_dialog_open(HWND dialog, const DialogState& state) {
    if (!host::journal_enabled()) return;
    host::JournalEvent("dialog-open")
        .field("hwnd", dialog)
        .text("template", state.template_name.c_str())
        .text("caption", WindowText(dialog).c_str())
        .raw("controls", controls_json(dialog))
        .emit();
}

// DialogBoxParam calls this after the window is gone, so the template name comes from the state
// and nothing is asked of the window.
void journal_dialog_end(HWND dialog, const DialogState& state, int16_t result) {
    if (!host::journal_enabled()) return;
    host::JournalEvent("dialog-end")
        .field("hwnd", dialog)
        .text("template", state.template_name.c_str())
        .field("result", result)
        .emit();
}

}  // namespace dialog
