// The profile reader: its rules as a table of small files, junk that it must
// survive, the cutting of results, the key list, and where WIN.INI and
// private files are found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/api/kernel.h"
#include "platform/kernel/config.h"
#include "platform/kernel/ini_reader.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kernel_test::make_dir;
using kernel_test::write_file;

using Profile = kernel_test::KernelDirs;

// A string literal with its NUL bytes (but not the one that ends it).
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

TEST_F(Profile, ReaderRules) {
    const std::string long_value(kernel::kIniLineLimit - 5, 'a');
    struct Row {
        std::string file;
        const char* section;
        const char* key;
        std::string expected;  // "DEF" is the default
    } rows[] = {
        // The file exactly as the program writes it.
        {"\r\n[Ixo Benchmarks for Windows]\r\nSize=88,66,728,546\r\n", "Ixo Benchmarks for Windows", "Size",
         "88,66,728,546"},
        {"[s]\nk=lf\n", "s", "k", "lf"},                  // LF line ends
        {"[s]\rk=cr\r", "s", "k", "cr"},                  // CR line ends
        {"[s]\r\nk=crlf", "s", "k", "crlf"},              // CRLF, and no line end after the last line
        {"[SeCtIoN]\nKeY=case\n", "section", "KEY", "case"},  // names compared without regard to case
        {"[GR\xD6SSE]\n\xC4NDERN=umlaut\n", "gr\xF6sse", "\xE4ndern", "umlaut"},  // also the umlauts
        {" \t[ a b ] trailing\n \t key \t = v a l \t\n", "a b", "key", "v a l"},  // blanks around names and values
        {"[s]\n;k=comment\nk=real\n", "s", "k", "real"},  // a comment is no entry
        {"[s]\n  ;k=indented comment\n", "s", "k", "DEF"},  // also when indented
        {";[s]\nk=x\n[t]\n", "s", "k", "DEF"},             // a commented section header starts nothing
        {"[s]\nk=first\nk=second\n", "s", "k", "first"},   // the first of duplicate keys wins
        {"[s]\nk=1\n[t]\nk=2\n[S]\nj=3\n", "s", "j", "3"},  // duplicate sections count as one
        {"[s]\nk=1\n[t]\nk=2\n[S]\nk=3\n", "s", "k", "1"},  // and the first key still wins
        {"[s]\nk=1\n[t]\n", "t", "k", "DEF"},              // a key of another section
        {"[s]\nk=1\n", "s", "j", "DEF"},                   // a missing key
        {"[s]\nk=1\n", "u", "k", "DEF"},                   // a missing section
        {"", "s", "k", "DEF"},                             // an empty file
        {"[s]\nk=\n", "s", "k", ""},                       // an empty value is a value
        {"[s]\nk= \"quoted  \" \n", "s", "k", "quoted  "},  // matching quotes are dropped
        {"[s]\nk='single'\n", "s", "k", "single"},         // single ones too
        {"[s]\nk=\"open\n", "s", "k", "\"open"},           // but not a lone quote
        {"[s]\nk=a=b\n", "s", "k", "a=b"},                 // the first '=' splits
        {"[s]\nnoequals\nk=1\n", "s", "noequals", "DEF"},  // a line without '=' is no entry
        {"[s]\n=orphan\n", "s", "", "DEF"},                // nor is an empty key
        {"[s\nk=1\n", "s", "k", "1"},                      // a header without ']' takes the rest of the line
        {"k=top\n[s]\n", "", "k", "top"},                  // lines before any header are section ""
        {"[s]\nlong=" + long_value + "hidden=1\n", "s", "long", long_value},  // an over-long line is cut...
        {"[s]\nlong=" + long_value + "hidden=1\n", "s", "hidden", "DEF"},     // ...and its tail is no entry
        {"[s]\n" + std::string(kernel::kIniLineLimit, ' ') + "tail=1\nk=2\n", "s", "tail", "DEF"},
        {"[s]\n" + std::string(kernel::kIniLineLimit, ' ') + "tail=1\nk=2\n", "s", "k", "2"},  // next line is fine
        {bytes("[s]\nk=ab\0cd\nm=2\n"), "s", "k", "ab"},  // a NUL ends the line's text
        {bytes("[s]\nk=ab\0cd\nm=2\n"), "s", "m", "2"},   // and the reader goes on
        {bytes("[s]\n\0k=hidden\n"), "s", "k", "DEF"},    // a line that starts with NUL is empty
        {"[s]\nk=1\x1A\nm=2\n", "s", "k", "1"},              // Ctrl-Z ends the file...
        {"[s]\nk=1\x1A\nm=2\n", "s", "m", "DEF"},            // ...and nothing after it counts
        {"[s]\nk=\xFF\xFE\x80\x01junk\n", "s", "k", "\xFF\xFE\x80\x01junk"},  // other bytes are taken as they are
    };
    int row_number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << row_number++ << ": " << row.file.substr(0, 60));
        write_file(program("TEST.INI"), row.file);
        char result[2048];
        const int16_t length =
            GetPrivateProfileString(row.section, row.key, "DEF", result, sizeof result, "C:\\TEST.INI");
        EXPECT_EQ(std::string(result), row.expected);
        EXPECT_EQ(length, static_cast<int16_t>(row.expected.size()));
    }
}

TEST_F(Profile, SurvivesRandomJunk) {
    std::mt19937 random(1234);  // seeded: the same files every run
    const char* pieces[] = {"[s]", "k=", "\n", "\r", "\r\n", "\0", "=", ";", "[", "]", " ", "\x1A"};
    for (int file = 0; file < 200; ++file) {
        std::string junk;
        const int junk_length = static_cast<int>(random() % 3000);
        while (static_cast<int>(junk.size()) < junk_length) {
            if (random() % 4 == 0) {
                const char* piece = pieces[random() % std::size(pieces)];
                junk += piece[0] == '\0' ? std::string(1, '\0') : std::string(piece);
            } else {
                junk += static_cast<char>(random() % 256);
            }
        }
        write_file(program("JUNK.INI"), junk);
        // A guard byte after the buffer shows that nothing is written past nSize.
        char result[41];
        std::memset(result, '#', sizeof result);
        const int16_t length = GetPrivateProfileString("s", "k", "DEF", result, 40, "JUNK.INI");
        ASSERT_GE(length, 0);
        ASSERT_LE(length, 39);
        ASSERT_EQ(std::strlen(result), static_cast<std::size_t>(length));
        ASSERT_EQ(result[40], '#');
    }
}

TEST_F(Profile, ResultIsCutToTheBuffer) {
    write_file(program("CUT.INI"), "[s]\nk=abcdef\n");
    struct Row {
        const char* key;
        int16_t size;
        const char* expected;
        int16_t length;
    } rows[] = {
        {"k", 7, "abcdef", 6},  // fits exactly with its zero
        {"k", 4, "abc", 3},     // cut to nSize - 1
        {"k", 1, "", 0},        // room for the zero only
        {"x", 3, "DE", 2},      // the default is cut too
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        char result[16];
        std::memset(result, '#', sizeof result);
        EXPECT_EQ(GetPrivateProfileString("s", row.key, "DEFAULT", result, row.size, "C:\\CUT.INI"), row.length);
        EXPECT_STREQ(result, row.expected);
        EXPECT_EQ(result[row.size], '#');
    }
    char untouched[4] = "###";
    EXPECT_EQ(GetPrivateProfileString("s", "k", "D", untouched, 0, "C:\\CUT.INI"), 0);
    EXPECT_STREQ(untouched, "###");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "D", nullptr, 10, "C:\\CUT.INI"), 0);
    char result[8];
    EXPECT_EQ(GetPrivateProfileString("s", "missing", nullptr, result, sizeof result, "C:\\CUT.INI"), 0);
    EXPECT_STREQ(result, "");  // a null default counts as ""
}

TEST_F(Profile, NullKeyListsTheKeys) {
    write_file(program("KEYS.INI"), "[s]\nalpha=1\nbeta=2\nALPHA=3\n[t]\ngamma=4\n[S]\ndelta=5\n");
    struct Row {
        int16_t size;
        std::string expected;  // up to and with the list's last zero
        int16_t length;
    } rows[] = {
        {64, bytes("alpha\0beta\0delta\0\0"), 17},  // each key once, duplicate sections merged
        {12, bytes("alpha\0beta\0\0"), 10},          // delta left out: a cut list returns nSize - 2
        {9, bytes("alpha\0b\0\0"), 7},               // cut inside a key: still two zeros at the end
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        char result[64];
        std::memset(result, '#', sizeof result);
        EXPECT_EQ(GetPrivateProfileString("s", nullptr, "", result, row.size, "C:\\KEYS.INI"), row.length);
        EXPECT_EQ(std::string(result, std::min<std::size_t>(row.expected.size(), row.size)),
                  row.expected.substr(0, row.size));
    }
    char result[16];
    EXPECT_EQ(GetPrivateProfileString("none", nullptr, "DEF", result, sizeof result, "C:\\KEYS.INI"), 3);
    EXPECT_STREQ(result, "DEF");  // no such section: the default
    EXPECT_EQ(GetPrivateProfileString(nullptr, "alpha", "DEF", result, sizeof result, "C:\\KEYS.INI"), 3);
    EXPECT_STREQ(result, "DEF");  // no section list in Windows 3.0: the default
}

TEST_F(Profile, WhereTheFilesAre) {
    write_file(windows("win.ini"), "[Ixo Benchmarks for Windows]\nOptions=C:\\OTHER.INI\n");
    write_file(windows("PRIV.INI"), "[s]\nwhere=windows\n");
    write_file(program("PRIV.INI"), "[s]\nwhere=program\n");
    make_dir(program("SUB"));
    write_file(program("SUB/Deep.ini"), "[s]\nwhere=sub\n");
    const std::string unix_path = m_root / "unix.ini";
    write_file(unix_path, "[s]\nwhere=unix\n");

    char result[81];
    // WIN.INI lies in the Windows directory, found without regard to case.
    EXPECT_EQ(GetProfileString("Ixo Benchmarks for Windows", "Options", "none", result, sizeof result), 12);
    EXPECT_STREQ(result, "C:\\OTHER.INI");

    struct Row {
        const char* file;
        const char* expected;
    } rows[] = {
        {"PRIV.INI", "windows"},          // a bare name lies in the Windows directory
        {"priv.ini", "windows"},          // in any case
        {"C:\\PRIV.INI", "program"},      // a path goes through the drive map
        {"\\PRIV.INI", "program"},        // the root of C:
        {"c:sub\\DEEP.INI", "sub"},             // a folder in another case
        {unix_path.c_str(), "unix"},      // an absolute Linux path
        {"D:\\PRIV.INI", "none"},         // another drive: no file, the default
        {"C:\\MISSING.INI", "none"},      // a missing file
        {"C:\\SUB", "none"},              // a folder is no profile
        {"", "none"},                     // no name
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GetPrivateProfileString("s", "where", "none", result, sizeof result, row.file),
                  static_cast<int16_t>(std::strlen(row.expected)))
            << row.file;
        EXPECT_STREQ(result, row.expected) << row.file;
    }
    EXPECT_EQ(GetPrivateProfileString("s", "where", "none", result, sizeof result, nullptr), 4);
}

TEST_F(Profile, MissingWindowsDirectoryGivesTheDefault) {
    kernel::set_windows_dir(m_root / "no-such-folder");
    char result[16];
    EXPECT_EQ(GetProfileString("s", "k", "DEF", result, sizeof result), 3);
    EXPECT_STREQ(result, "DEF");
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (m_had) m_old = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_had) {
            setenv(m_name, m_old.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

TEST_F(Profile, DefaultWindowsDirectoryComesFromTheEnvironment) {
    kernel::set_windows_dir("");  // back to the default for this test
    struct Row {
        const char* vistrum_windows;
        const char* xdg_config_home;
        const char* home;
        const char* expected;
    } rows[] = {
        {"/w", "/x", "/h", "/w"},                    // $VISTRUM_WINDOWS first
        {nullptr, "/x", "/h", "/x/vistrum"},         // then $XDG_CONFIG_HOME/vistrum
        {"", "", "/h", "/h/.config/vistrum"},        // then $HOME/.config/vistrum (empty counts as unset)
        {nullptr, nullptr, nullptr, ""},             // none: no Windows directory
    };
    for (const Row& row : rows) {
        ScopedEnv windows("VISTRUM_WINDOWS", row.vistrum_windows);
        ScopedEnv xdg("XDG_CONFIG_HOME", row.xdg_config_home);
        ScopedEnv home("HOME", row.home);
        EXPECT_EQ(kernel::windows_dir(), row.expected);
    }
    kernel::set_windows_dir("/given");
    EXPECT_EQ(kernel::windows_dir(), "/given");  // an override wins over the environment
}

}  // namespace
