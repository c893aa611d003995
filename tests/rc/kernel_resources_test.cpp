// The KERNEL resource calls over the program's compiled resources: LoadString,
// FindResource and friends, and the finder's name rules.
#include <cstring>

#include "platform/kernel/handles.h"
#include "platform/kernel/module.h"
#include "tests/rc/compiled_resources.h"

namespace {

class KernelResources : public ::testing::Test {
protected:
    void SetUp() override { rc_test::install_program_resources(); }
    HINSTANCE m_instance = kernel::program_instance();
};

struct StringCase {
    UINT id;
    const char* bytes;  // Windows-1252
};

TEST_F(KernelResources, LoadStringGivesTheExactBytes) {
    const StringCase cases[] = {
        {100, "Ixo Benchmarks for Windows"},
        {101, "Ixo Benchmarks f\xFCr Windows"},
        {102, "Ixo Benchmarks f\xFCr Windows"},
        {103, "Ixo Benchmarks"},
        {108, "F\xFCr diesen Test wird die original Testbitmap VISTRUM.DIB ben\xF6tigt!"},
        {109, "Zu diesem Punkt ist leider keine Hilfe verf\xFCgbar."},
        {110, "Linien"},
        {111, "Rechtecke"},
        {112, "Kurven"},
        {113, "BitBlt"},
        {114, "Zoomen"},
        {115, "Scrollen"},
        {116, "F\xFCllen"},
        {117, "Text"},
        {118, "Dialog Boxen"},
    };
    for (const StringCase& c : cases) {
        char buffer[128];
        const int16_t length = LoadString(m_instance, c.id, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.bytes) << c.id;
        EXPECT_EQ(length, static_cast<int16_t>(std::strlen(c.bytes))) << c.id;
    }
    char message[128];
    EXPECT_EQ(LoadString(m_instance, 108, message, sizeof message), 66);  // one byte per umlaut
    EXPECT_EQ(LoadString(m_instance, 109, message, sizeof message), 49);
}

TEST_F(KernelResources, LoadStringCutsToTheBuffer) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // 5 bytes fit with the zero; the rest of the buffer is untouched.
    EXPECT_EQ(LoadString(m_instance, 101, buffer, 6), 5);
    EXPECT_STREQ(buffer, "Ixo B");
    EXPECT_EQ(buffer[6], 'x');
    // A buffer of one byte holds just the terminator.
    EXPECT_EQ(LoadString(m_instance, 101, buffer, 1), 0);
    EXPECT_EQ(buffer[0], '\0');
    // Exactly fitting: 41 bytes hold a 40-character string.
    char title[41];
    EXPECT_EQ(LoadString(m_instance, 102, title, sizeof title), 26);
}

TEST_F(KernelResources, LoadStringOfAMissingIdIsEmpty) {
    // 104 lies in a block that exists, 200 in one that does not, 0xFFFF at the very end.
    for (UINT id : {104u, 107u, 119u, 200u, 0u, 0xFFFFu}) {
        char buffer[16] = "junk";
        EXPECT_EQ(LoadString(m_instance, id, buffer, sizeof buffer), 0) << id;
        EXPECT_STREQ(buffer, "") << id;
    }
    char buffer[16] = "junk";
    EXPECT_EQ(LoadString(0, 101, buffer, sizeof buffer), 0);  // not an instance
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadString(m_instance, 101, nullptr, 16), 0);
    EXPECT_EQ(LoadString(m_instance, 101, buffer, 0), 0);
}

TEST_F(KernelResources, FindResourceMatchesNamesWithoutCase) {
    struct Case {
        const char* name;
        LPCSTR type;
        bool found;  // what the row shows is in the name
    };
    const Case cases[] = {
        {"DialogBenchBox", RT_DIALOG, true},
        {"DIALOGBENCHBOX", RT_DIALOG, true},
        {"dialogbenchbox", RT_DIALOG, true},
        {"DialogBenchBox", RT_MENU, false},  // right name, wrong type
        {"DialogBenchBo", RT_DIALOG, false},  // a prefix is not the name
        {"VistrumMenu", RT_MENU, true},
        {"vistrumaccel", RT_ACCELERATOR, true},
        {"helpcursor", RT_CURSOR, true},
        {"HelpCursor", RT_ICON, false},
        {"#7", RT_STRING, true},  // "#7" names string block 7 (strings 96..111)
        {"#9", RT_STRING, false},
        {"", RT_DIALOG, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindResource(m_instance, c.name, c.type) != 0, c.found) << c.name;
    }
    EXPECT_NE(FindResource(m_instance, MAKEINTRESOURCE(8), RT_STRING), 0);
    EXPECT_EQ(FindResource(0, "AboutBox", RT_DIALOG), 0);
    // The same resource gives the same handle each time.
    EXPECT_EQ(FindResource(m_instance, "AboutBox", RT_DIALOG), FindResource(m_instance, "ABOUTBOX", RT_DIALOG));
}

TEST_F(KernelResources, LoadLockFreeAndSize) {
    const HRSRC info = FindResource(m_instance, "VistrumAccel", RT_ACCELERATOR);
    ASSERT_NE(info, 0);
    EXPECT_EQ(SizeofResource(m_instance, info), 11u * 5u);  // eleven 5-byte entries

    const std::size_t alive = kernel::handle_count(kernel::HandleKind::Resource);
    const HGLOBAL data = LoadResource(m_instance, info);
    ASSERT_NE(data, 0);
    EXPECT_EQ(kernel::handle_count(kernel::HandleKind::Resource), alive + 1);
    EXPECT_EQ(LoadResource(m_instance, info), data);  // loaded once, used twice

    const auto* bytes = static_cast<const uint8_t*>(LockResource(data));
    ASSERT_NE(bytes, nullptr);
    const std::span<const uint8_t> expected = kernel::find_resource(RT_ACCELERATOR, "VistrumAccel");
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes));

    EXPECT_EQ(FreeResource(data), FALSE);  // first use dropped, still loaded
    EXPECT_NE(LockResource(data), nullptr);
    EXPECT_EQ(FreeResource(data), FALSE);  // last use: gone
    EXPECT_EQ(LockResource(data), nullptr);
    EXPECT_NE(FreeResource(data), FALSE);  // a stale handle is refused
    EXPECT_EQ(kernel::handle_count(kernel::HandleKind::Resource), alive);
}

TEST_F(KernelResources, HandlesOfTheWrongKindAreRefused) {
    const HRSRC info = FindResource(m_instance, "AboutBox", RT_DIALOG);
    ASSERT_NE(info, 0);
    EXPECT_EQ(LockResource(info), nullptr);       // a found resource is not a loaded one
    EXPECT_NE(FreeResource(info), FALSE);
    EXPECT_EQ(LoadResource(m_instance, 0), 0);
    EXPECT_EQ(SizeofResource(m_instance, 0), 0u);
    const HGLOBAL data = LoadResource(m_instance, info);
    ASSERT_NE(data, 0);
    EXPECT_EQ(LoadResource(m_instance, data), 0);  // a loaded resource is not a found one
    EXPECT_EQ(SizeofResource(m_instance, data), 0u);
    EXPECT_EQ(LoadResource(0, info), 0);
    EXPECT_EQ(FreeResource(data), FALSE);
}

TEST(ModuleResources, AnImageWithAnEntryOutsideItsDataIsRefused) {
    static const uint8_t data[4] = {1, 2, 3, 4};
    static const kernel::ResourceEntry entries[] = {{kernel::ResourceType::Menu, 0, "M", 2, 3}};
    static const kernel::ResourceImage bad{data, entries};
    EXPECT_FALSE(kernel::set_module_resources(bad));
    EXPECT_TRUE(kernel::find_resource(RT_MENU, "M").empty());
    EXPECT_TRUE(kernel::find_resource(RT_DIALOG, "AboutBox").empty());  // nothing installed
    rc_test::install_program_resources();
    EXPECT_FALSE(kernel::find_resource(RT_DIALOG, "AboutBox").empty());
}

TEST(ModuleResources, ReplacingTheImageInvalidatesOldHandles) {
    rc_test::install_program_resources();
    const HINSTANCE instance = kernel::program_instance();
    const HRSRC info = FindResource(instance, "VistrumMenu", RT_MENU);
    const HGLOBAL data = LoadResource(instance, info);
    ASSERT_NE(data, 0);
    rc_test::install_program_resources();
    EXPECT_EQ(LockResource(data), nullptr);
    EXPECT_EQ(SizeofResource(instance, info), 0u);
}

}  // namespace
