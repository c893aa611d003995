// The fuzz targets' open-object check: an input that leaves something of
// any kind open ends the process with a message naming the kind, and one
// that releases everything passes.
#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "fuzz/fuzz_platform.h"
#include "platform/win16.h"

namespace {

struct Leak {
    const char* kind;              // as the message names it
    std::function<void()> leave;   // leaves one thing of that kind open
};

const Leak kLeaks[] = {
    // a window that is never destroyed
    {"windows", [] { CreateWindow("FuzzDrawing", "leak", 0, 0, 0, 10, 10, 0, 0, 0, nullptr); }},
    // a DC that is never released
    {"dcs", [] { GetDC(fuzz::drawing_window()); }},
    // a pen that is never deleted
    {"gdi", [] { CreatePen(PS_SOLID, 1, 0); }},
    // a local block that is never freed
    {"local", [] { LocalAlloc(LMEM_MOVEABLE, 16); }},
    // a global block that is never freed
    {"global", [] { GlobalAlloc(GMEM_MOVEABLE, 16); }},
    // a file opened through KERNEL and never closed (it holds a descriptor too)
    {"files", [] {
         fuzz::write_file(fuzz::program_file("LEAK.TXT"), reinterpret_cast<const uint8_t*>("x"), 1);
         _lopen("C:\\LEAK.TXT", OF_READ);
     }},
    // a descriptor of the process itself
    {"descriptors", [] { open("/dev/null", O_RDONLY); }},
};

TEST(AliveCheck, EveryKindLeftOpenEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fuzz::drawing_window();
    for (const Leak& leak : kLeaks) {
        EXPECT_DEATH(
            {
                const fuzz::AliveCheck alive("test");
                leak.leave();
            },
            std::string("fuzz target test: left open:.* ") + leak.kind + " ")
            << leak.kind;
    }
}

TEST(AliveCheck, WhatIsReleasedPasses) {
    fuzz::drawing_window();
    const fuzz::AliveCounts before = fuzz::AliveCounts::now();
    {
        const fuzz::AliveCheck alive("test");
        HDC hdc = GetDC(fuzz::drawing_window());
        HPEN pen = CreatePen(PS_SOLID, 1, 0);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
        GlobalFree(block);
        DeleteObject(pen);
        ReleaseDC(fuzz::drawing_window(), hdc);
    }
    EXPECT_EQ(fuzz::AliveCounts::now(), before);
}

}  // namespace
