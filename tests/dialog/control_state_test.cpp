// The controls' state table: a state per window handle, found again by its
// handle, gone after erase, and a reused state starts as a new one; a page
// whose controls are all gone serves the next page of handles.
#include "platform/dialog/control_state.h"

#include <gtest/gtest.h>

namespace {

struct State {
    int value = 0;
    bool flag = false;
};

TEST(ControlStates, AStatePerHandleAndFreshAfterReuse) {
    dialog::ControlStates<State> states;
    // Handles of the first and last slot of a page, the next page, and the last handle.
    const HWND handles[] = {0x1FF, 0x200, 0x201, 0xFFFF};
    for (HWND h : handles) EXPECT_EQ(states.find(h), nullptr) << h;
    for (HWND h : handles) states.create(h).value = h;
    for (HWND h : handles) {
        ASSERT_NE(states.find(h), nullptr) << h;
        EXPECT_EQ(states.find(h)->value, h);
    }
    State* erased = states.find(0x200);
    erased->flag = true;
    states.erase(0x200);
    EXPECT_EQ(states.find(0x200), nullptr);
    EXPECT_EQ(states.find(0x1FF)->value, 0x1FF);  // its neighbours stay
    EXPECT_EQ(states.find(0x201)->value, 0x201);
    states.erase(0x200);                            // twice is harmless
    // The next control may get the kept object, but never what it held.
    State& next = states.create(0x300);
    EXPECT_EQ(next.value, 0);
    EXPECT_FALSE(next.flag);
    // Made again for a handle that still has one: the old state is dropped.
    states.create(0xFFFF);
    EXPECT_EQ(states.find(0xFFFF)->value, 0);
}

TEST(ControlStates, APageIsGivenUpOnlyWhenItsLastStateGoes) {
    dialog::ControlStates<State> states;
    states.create(0x800).value = 1;
    states.create(0x801).value = 2;
    states.create(0x800).value = 3;  // made again: still one state of the page
    states.erase(0x801);
    ASSERT_NE(states.find(0x800), nullptr);  // the page still holds 0x800
    EXPECT_EQ(states.find(0x800)->value, 3);
    states.erase(0x800);
    // The emptied page now serves other handles, and holds nothing of the old ones.
    states.create(0x900).value = 4;
    EXPECT_EQ(states.find(0x800), nullptr);
    EXPECT_EQ(states.find(0x801), nullptr);
    EXPECT_EQ(states.find(0x901), nullptr);
    ASSERT_NE(states.find(0x900), nullptr);
    EXPECT_EQ(states.find(0x900)->value, 4);
    states.create(0x801).value = 5;  // the old page's handles get a page again
    EXPECT_EQ(states.find(0x801)->value, 5);
    EXPECT_EQ(states.find(0x900)->value, 4);
}

}  // namespace
