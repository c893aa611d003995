// Settings on a disk that will not take them: a full disk, a read-only
// folder, an unreadable WIN.INI. The old settings are kept and the program
// runs and exits as always. Root bypasses file permissions, so each case
// runs the program in a user namespace (there the permission bits bind
// root too) and the full disk is a small tmpfs mounted in a mount namespace
// of its own; where the machine allows neither, the case is skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/e2e/fault_runs.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kUserNamespace = {"unshare", "--user", "--"};
const std::vector<std::string> kMountNamespace = {"unshare", "--user", "--map-root-user", "--mount", "--"};

bool can_run(const std::vector<std::string>& wrapper) {
    std::string command;
    for (const std::string& word : wrapper) command += word + " ";
    return std::system((command + "true >/dev/null 2>&1").c_str()) == 0;
}

std::string options_pointing_at(const fs::path& path) {
    return "[Ixo Benchmarks for Windows]\r\nOptions=" + path.string() + "\r\n";
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(HostileDisk, AFullDiskKeepsTheOldSettings) {
    if (!can_run(kMountNamespace)) GTEST_SKIP() << "no mount namespace can be made here, so no small tmpfs";
    e2e::Sandbox box;
    fs::create_directory(box.root / "full");
    std::ofstream(box.root / "old.ini", std::ios::binary) << shell::ini_bytes(fault_runs::kOldRect);
    e2e::RunSetup setup = fault_runs::resizing_session();
    setup.files.clear();
    setup.win_ini = options_pointing_at(box.root / "full/VISTRUM.INI");
    // Inside the namespace: a 16 KiB tmpfs holding the old settings, filled
    // to the last byte; after the program, what is left is copied out.
    setup.wrapper = kMountNamespace;
    setup.wrapper.insert(setup.wrapper.end(),
                         {"sh", "-c",
                          "R=\"$VISTRUM_TEST_ROOT\"; mount -t tmpfs -o size=16k tmpfs \"$R/full\" || exit 99\n"
                          "cp \"$R/old.ini\" \"$R/full/VISTRUM.INI\"\n"
                          "head -c 1048576 /dev/zero > \"$R/full/filler\" 2>/dev/null\n"
                          "\"$@\"; code=$?\n"
                          "cp \"$R/full/VISTRUM.INI\" \"$R/after.ini\"; ls -A \"$R/full\" > \"$R/after.txt\"\n"
                          "exit $code",
                          "sh"});
    setup.environment = {{"VISTRUM_TEST_ROOT", box.root.string()}};
    const e2e::RunResult r = box.run(setup);
    if (r.exit_code == 99) GTEST_SKIP() << "no tmpfs can be mounted here: " << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(fault_runs::created_rect(r), fault_runs::kOldRect);
    shell::expect_nothing_alive(r);
    EXPECT_EQ(shell::read_file(box.root / "after.ini"), shell::ini_bytes(fault_runs::kOldRect));
    EXPECT_EQ(shell::read_file(box.root / "after.txt"), "VISTRUM.INI\nfiller\n");  // no scratch file left
}

TEST(HostileDisk, AReadOnlyFolderKeepsTheOldSettings) {
    if (!can_run(kUserNamespace)) GTEST_SKIP() << "no user namespace can be made here, and root writes anywhere";
    e2e::Sandbox box;
    const fs::path folder = box.root / "readonly";
    fs::create_directory(folder);
    std::ofstream(folder / "VISTRUM.INI", std::ios::binary) << shell::ini_bytes(fault_runs::kOldRect);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    e2e::RunSetup setup = fault_runs::resizing_session();
    setup.files.clear();
    setup.win_ini = options_pointing_at(folder / "VISTRUM.INI");
    setup.wrapper = kUserNamespace;
    const e2e::RunResult r = box.run(setup);
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(fault_runs::created_rect(r), fault_runs::kOldRect);
    shell::expect_nothing_alive(r);
    EXPECT_EQ(shell::read_file(folder / "VISTRUM.INI"), shell::ini_bytes(fault_runs::kOldRect));
    EXPECT_EQ(names_in(folder), std::set<std::string>{"VISTRUM.INI"});
}

TEST(HostileDisk, AnUnreadableWinIniLeavesTheFileItNamesAlone) {
    if (!can_run(kUserNamespace)) GTEST_SKIP() << "no user namespace can be made here, and root reads anything";
    // WIN.INI moves the settings to SAVED.INI; unreadable, it cannot, and
    // the program keeps to VISTRUM.INI beside it: SAVED.INI is not touched.
    const std::string win_ini = "[Ixo Benchmarks for Windows]\r\nOptions=C:\\SAVED.INI\r\n";
    const std::string saved = shell::ini_bytes("50,60,250,260");
    e2e::RunSetup setup = fault_runs::resizing_session();
    setup.files.push_back({"SAVED.INI", saved});
    setup.wrapper = kUserNamespace;
    {
        e2e::Sandbox readable;  // the same, readable: SAVED.INI is the settings file
        setup.win_ini = win_ini;
        const e2e::RunResult r = readable.run(setup);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(fault_runs::created_rect(r), "50,60,250,260");
    }
    e2e::Sandbox box;
    std::ofstream(box.windows_dir / "WIN.INI", std::ios::binary) << win_ini;
    ASSERT_EQ(chmod((box.windows_dir / "WIN.INI").c_str(), 0), 0);
    setup.win_ini.clear();  // the sandbox writes none: the unreadable one stays
    const e2e::RunResult r = box.run(setup);
    chmod((box.windows_dir / "WIN.INI").c_str(), 0644);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(fault_runs::created_rect(r), fault_runs::kOldRect);
    shell::expect_nothing_alive(r);
    EXPECT_EQ(shell::read_file(box.program_dir / "SAVED.INI"), saved);
}

}  // namespace
