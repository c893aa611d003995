#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/host/instance_lock.h"

namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("instance_lock_test_" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

// A lock taken through another open file stands for another copy: flock
// locks belong to the open file, so this holds within one process too.
TEST_F(InstanceLockTest, OneCopyPerWindowsDirectory) {
    std::string error;
    host::InstanceLock first;
    ASSERT_EQ(first.acquire(m_dir.string(), error), host::InstanceLock::State::Acquired) << error;
    EXPECT_TRUE(fs::exists(m_dir / host::kLockFileName));

    host::InstanceLock second;
    EXPECT_EQ(second.acquire(m_dir.string(), error), host::InstanceLock::State::HeldElsewhere);

    // Another Windows directory is another installation.
    const fs::path other = m_dir / "other";
    fs::create_directories(other);
    host::InstanceLock elsewhere;
    EXPECT_EQ(elsewhere.acquire(other.string(), error), host::InstanceLock::State::Acquired) << error;

    // When the first copy ends, the next one may start.
    first.release();
    EXPECT_EQ(second.acquire(m_dir.string(), error), host::InstanceLock::State::Acquired) << error;
}

TEST_F(InstanceLockTest, FailsWhenTheLockFileCannotBeMade) {
    std::string error;
    host::InstanceLock lock;
    EXPECT_EQ(lock.acquire((m_dir / "missing").string(), error), host::InstanceLock::State::Failed);
    EXPECT_NE(error.find("vistrum.lock"), std::string::npos) << error;
}

}  // namespace
