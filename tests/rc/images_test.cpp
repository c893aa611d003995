// The program's icons and cursors: sizes, hot spots and the pixels that make
// each one what it is meant to show.
#include "tests/rc/compiled_resources.h"

namespace {

constexpr uint32_t kKeep = 0xFFFFFF;  // mask of a pixel that leaves the screen as it is

struct ImageCase {
    const char* name;
    LPCSTR type;
    int hot_x, hot_y;
};

kernel::IconImage load_image(const ImageCase& c) {
    const std::span<const uint8_t> bytes = rc_test::program_resource(c.type, c.name);
    kernel::Parsed<kernel::IconImage> image =
        c.type == RT_CURSOR ? kernel::parse_cursor(bytes) : kernel::parse_icon(bytes);
    EXPECT_TRUE(image) << c.name << ": " << image.error();
    return image ? *image : kernel::IconImage{};
}

uint32_t colour_at(const kernel::IconImage& image, int x, int y) {
    return image.colours[static_cast<std::size_t>(y * image.width + x)];
}
uint32_t mask_at(const kernel::IconImage& image, int x, int y) {
    return image.masks[static_cast<std::size_t>(y * image.width + x)];
}

TEST(ProgramImages, SizesAndHotSpots) {
    const ImageCase cases[] = {
        {"VistrumIcon", RT_ICON, 16, 16},  // icons are held by their centre
        {"IxoLogoIcon", RT_ICON, 16, 16},
        {"StdioIcon", RT_ICON, 16, 16},
        {"HelpCursor", RT_CURSOR, 0, 0},  // the arrow's tip
        {"StopCursor", RT_CURSOR, 15, 15},  // the centre of the ring
    };
    for (const ImageCase& c : cases) {
        const kernel::IconImage image = load_image(c);
        EXPECT_EQ(image.width, 32) << c.name;
        EXPECT_EQ(image.height, 32) << c.name;
        EXPECT_EQ(image.hot_x, c.hot_x) << c.name;
        EXPECT_EQ(image.hot_y, c.hot_y) << c.name;
        ASSERT_EQ(image.colours.size(), 32u * 32u) << c.name;
        ASSERT_EQ(image.masks.size(), 32u * 32u) << c.name;
    }
}

TEST(ProgramImages, CursorsAreMonochromeAndHitAtTheirHotSpot) {
    for (const ImageCase& c : {ImageCase{"HelpCursor", RT_CURSOR, 0, 0}, ImageCase{"StopCursor", RT_CURSOR, 15, 15}}) {
        const kernel::IconImage image = load_image(c);
        for (std::size_t i = 0; i < image.colours.size(); ++i) {
            const bool opaque = image.masks[i] == 0;
            EXPECT_TRUE(!opaque || image.colours[i] == 0 || image.colours[i] == 0xFFFFFF) << c.name << " " << i;
        }
        // The hot spot is drawn black: the point that is hit can be seen.
        EXPECT_EQ(mask_at(image, c.hot_x, c.hot_y), 0u) << c.name;
        EXPECT_EQ(colour_at(image, c.hot_x, c.hot_y), 0u) << c.name;
        EXPECT_EQ(mask_at(image, 31, 31), kKeep) << c.name << ": corners are transparent";
    }
}

TEST(ProgramImages, StdioIconShowsYellowOnABlueScreen) {
    const kernel::IconImage image = load_image({"StdioIcon", RT_ICON, 16, 16});
    int blue = 0, yellow = 0;
    for (uint32_t colour : image.colours) {
        blue += colour == 0x0000FF;
        yellow += colour == 0xFFFF00;
    }
    EXPECT_GT(blue, 150);   // the screen
    EXPECT_GT(yellow, 20);  // the letters
}

}  // namespace
