// The scripted PC answers in order, traces every access, refuses to run past
// its script, and is installed only for the scope of its guard.
#include "platform/hw/scripted_pc.h"

#include <gtest/gtest.h>

#include "platform/api/hw.h"

namespace {

TEST(ScriptedPc, AnswersInOrderAndTraces) {
    // Each pair is a status byte and a 16-bit count, used up by one latch command; the lone value
    // is a 32-bit tick count.
    hw::ScriptedPc pc({{0xB6, 0x1234}, {0x36, 0xABCD}}, {0x00010002});
    hw::ScopedPc installed(pc);
    _disable();
    _outp(0x43, 0xC2);
    EXPECT_EQ(_inp(0x40), 0xB6);
    // After the status, the count 0x1234 comes out low byte first: 0x34, then 0x12.
    EXPECT_EQ(_inp(0x40), 0x34);
    EXPECT_EQ(_inp(0x40), 0x12);
    EXPECT_EQ(_inp(0x40), 0xFF);  // nothing more latched
    // Offset 6C gives the low word of 0x00010002 and 6E the high word; both reads share one tick
    // value, so tick_reads() is 1.
    EXPECT_EQ(BiosDataWord(0x6C), 0x0002);
    EXPECT_EQ(BiosDataWord(0x6E), 0x0001);
    IoDelay();
    _enable();
    _outp(0x43, 0xC2);
    EXPECT_EQ(_inp(0x40), 0x36);
    EXPECT_EQ(pc.trace(), "cli out43=C2 in40 in40 in40 in40 bios6C bios6E delay sti out43=C2 in40");
    EXPECT_EQ(pc.latch_count(), 2);
    EXPECT_EQ(pc.tick_reads(), 1);
    EXPECT_EQ(pc.disable_count(), 1);
    EXPECT_EQ(pc.enable_count(), 1);
    EXPECT_EQ(pc.commands(), (std::vector<BYTE>{0xC2, 0xC2}));
}

TEST(ScriptedPc, RunningPastTheScriptAborts) {
    // The first write uses up the only pair, so the second aborts, in the child process that
    // EXPECT_DEATH starts.
    EXPECT_DEATH(
        {
            hw::ScriptedPc pc({{0xB6, 2}}, {});
            pc.write_port(0x43, 0xC2);
            pc.write_port(0x43, 0xC2);
        },
        "no more timer latches");
    EXPECT_DEATH(
        {
            hw::ScriptedPc pc({}, {});
            pc.read_bios_data_word(0x6C);
        },
        "no more tick values");
}

TEST(ScriptedPc, GuardRestoresTheEmulatedPc) {
    ASSERT_EQ(&hw::installed_pc(), &hw::emulated_pc());
    {
        hw::ScriptedPc pc({}, {});
        hw::ScopedPc installed(pc);
        EXPECT_EQ(&hw::installed_pc(), &pc);
        {
            hw::ScriptedPc inner({}, {});
            hw::ScopedPc nested(inner);
            EXPECT_EQ(&hw::installed_pc(), &inner);
        }
        // The inner guard puts back the PC installed before it, here pc, not the emulated one.
        EXPECT_EQ(&hw::installed_pc(), &pc);
    }
    EXPECT_EQ(&hw::installed_pc(), &hw::emulated_pc());
}

}  // namespace
