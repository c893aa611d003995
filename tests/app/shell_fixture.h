// Helpers for the shell's end-to-end tests: the initialisation file's
// expected bytes and the main window's events in the journal.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/vistrum_run.h"

namespace shell {

inline constexpr const char* kMainClass = "VistrumWndClass";
inline constexpr const char* kMainTitle = "Ixo Benchmarks für Windows";

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The whole initialisation file for a window rectangle.
inline std::string ini_bytes(const std::string& rect) {
    return "\r\n[Ixo Benchmarks for Windows]\r\nSize=" + rect + "\r\n";
}

inline std::string ini_with_size(const std::string& value) {
    return "[Ixo Benchmarks for Windows]\r\nSize=" + value + "\r\n";
}

// "l,t,r,b" of a journal rectangle.
inline std::string rect_text(const e2e::JsonValue* rect) {
    if (rect == nullptr || rect->array.size() != 4) return "(no rect)";
    std::string text;
    for (const e2e::JsonValue& v : rect->array) {
        if (!text.empty()) text += ',';
        text += std::to_string(static_cast<long long>(v.number));
    }
    return text;
}

// The main window's window-create event.
inline const e2e::JsonValue* main_window_create(const e2e::RunResult& r) {
    for (const e2e::JsonValue* e : r.events_named("window-create"))
        if (e->text("class") == kMainClass) return e;
    return nullptr;
}

inline void expect_nothing_alive(const e2e::RunResult& r) {
    ASSERT_FALSE(r.events.empty());
    const e2e::JsonValue& exit_event = r.events.back();
    EXPECT_EQ(exit_event.text("event"), "exit");
    const e2e::JsonValue* alive = exit_event.get("alive");
    ASSERT_NE(alive, nullptr);
    for (const auto& [kind, count] : alive->object) EXPECT_EQ(count.number, 0) << kind;
}

}  // namespace shell
