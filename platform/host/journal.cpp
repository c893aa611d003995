// The journal writer: one JSON object a line, flushed at once so that a test
// reading the file sees every event even when the program is killed.
#include "platform/host/journal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kernel/cp1252.h"

namespace host {
namespace {

std::FILE* g_journal = nullptr;
std::string g_path;
bool g_failed = false;

// The journal is what tests and tools read in place of watching the screen:
// one that lost events is no journal. Said at once, on one line.
void note_failure(int error) {
    std::fprintf(stderr, "vistrum: cannot write the journal %s: %s\n", g_path.c_str(), std::strerror(error));
    g_failed = true;
}

}  // namespace

bool journal_open(const char* path) {
    journal_close();
    g_failed = false;
    g_path = path;
    g_journal = std::fopen(path, "w");
    return g_journal != nullptr;
}

void journal_close() {
    if (g_journal == nullptr) return;
    errno = 0;
    const bool closed = std::fclose(g_journal) == 0;
    g_journal = nullptr;
    if (!closed) note_failure(errno);
}

bool journal_failed() { return g_failed; }

bool journal_enabled() { return g_journal != nullptr; }

std::string windows_1252_to_utf8(std::string_view bytes) { return kernel::cp1252_to_utf8(bytes); }

std::string json_quote(std::string_view utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

JournalEvent::JournalEvent(std::string_view event) : m_on(journal_enabled()) {
    if (m_on) m_line = "{\"event\":" + json_quote(event);
}

void JournalEvent::key(std::string_view name) {
    m_line += ',';
    m_line += json_quote(name);
    m_line += ':';
}

JournalEvent& JournalEvent::field(std::string_view name, long long value) {
    if (m_on) {
        key(name);
        m_line += std::to_string(value);
    }
    return *this;
}

JournalEvent& JournalEvent::text(std::string_view name, const char* windows_1252) {
    if (m_on) {
        key(name);
        m_line += windows_1252 ? json_quote(kernel::cp1252_to_utf8(windows_1252)) : "null";
    }
    return *this;
}

JournalEvent& JournalEvent::utf8(std::string_view name, std::string_view value) {
    if (m_on) {
        key(name);
        m_line += json_quote(value);
    }
    return *this;
}

JournalEvent& JournalEvent::rect(std::string_view name, const RECT& r) {
    if (m_on) {
        key(name);
        m_line += '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' +
                  std::to_string(r.right) + ',' + std::to_string(r.bottom) + ']';
    }
    return *this;
}

JournalEvent& JournalEvent::raw(std::string_view name, std::string_view json) {
    if (m_on) {
        key(name);
        m_line += json;
    }
    return *this;
}

void JournalEvent::emit() {
    if (!m_on || g_journal == nullptr) return;
    m_line += "}\n";
    m_on = false;
    errno = 0;
    if (std::fwrite(m_line.data(), 1, m_line.size(), g_journal) != m_line.size() || std::fflush(g_journal) != 0) {
        // Closed, so that nothing after the lost event is written.
        const int error = errno;
        std::fclose(g_journal);
        g_journal = nullptr;
        note_failure(error);
    }
}

}  // namespace host
