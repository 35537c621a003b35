// DrawBoxPanel: which of the nine box frames each tile gets, and where.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/shell/box_panel.h"
#include "game/shell/objects.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"

namespace {

class BoxPanelTest : public ::testing::Test {
  protected:
    void SetUp() override { SwitchScreen(Screen::Menu); }

    // Draws the panel over the menu background and shows it.
    void Draw(std::int32_t x, std::int32_t y, std::int32_t columns, std::int32_t rows) {
        background.Blit(&display, 0, 0, nullptr, DDBLT_WAIT);
        DrawBoxPanel(x, y, columns, rows);
        display.Flip(DDFLIP_WAIT);
    }

    // The frames of the tiles, column by column, top to bottom within a column.
    std::vector<int> Tiles(std::int32_t x, std::int32_t y, std::int32_t columns,
                           std::int32_t rows) {
        std::vector<int> frames;
        for (std::int32_t i = 0; i < columns; ++i) {
            for (std::int32_t j = 0; j < rows; ++j) {
                const std::string label = session.At(x + 32 * i, y + 32 * j);
                frames.push_back(label.rfind("kasten#", 0) == 0 ? label.back() - '0' : -1);
            }
        }
        return frames;
    }

    ShellSession session;
};

TEST_F(BoxPanelTest, CornersEdgesAndInsideGetTheirFrames) {
    Draw(128, 192, 24, 12);
    EXPECT_EQ(session.At(128, 192), "kasten#0");
    EXPECT_EQ(session.At(864, 192), "kasten#2");
    EXPECT_EQ(session.At(128, 544), "kasten#6");
    EXPECT_EQ(session.At(864, 544), "kasten#8");
    EXPECT_EQ(session.At(160, 192), "kasten#1");
    EXPECT_EQ(session.At(128, 224), "kasten#3");
    EXPECT_EQ(session.At(160, 224), "kasten#4");
    EXPECT_EQ(session.At(864, 224), "kasten#5");
    EXPECT_EQ(session.At(160, 544), "kasten#7");
    // The panel covers x 128..895 and y 192..575.
    EXPECT_EQ(session.At(894, 574), "kasten#8");
    EXPECT_EQ(session.At(896, 300), "menuback");
    EXPECT_EQ(session.At(300, 576), "menuback");
    EXPECT_EQ(session.At(127, 300), "menuback");
    // The box sprite keeps the last tile drawn.
    EXPECT_EQ(sprBox.x, 864);
    EXPECT_EQ(sprBox.y, 544);
    EXPECT_EQ(sprBox.frame, 8);
}

TEST_F(BoxPanelTest, SingleRowsAndColumnsUseTheMiddleOfTheLayout) {
    struct Case {
        std::int32_t columns;
        std::int32_t rows;
        std::vector<int> frames;
    };
    const Case cases[] = {{1, 3, {1, 4, 7}}, {3, 1, {3, 4, 5}}, {1, 1, {4}}, {2, 2, {0, 6, 2, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.columns << "x" << c.rows);
        Draw(400, 300, c.columns, c.rows);
        EXPECT_EQ(Tiles(400, 300, c.columns, c.rows), c.frames);
    }
}

TEST_F(BoxPanelTest, EmptySizesDrawNothingAndLeaveTheSpriteAlone) {
    sprBox.x = 11;
    sprBox.y = 22;
    sprBox.frame = 3;
    const std::int32_t sizes[][2] = {{0, 5}, {5, 0}, {-1, 3}, {3, -4}};
    for (const auto& size : sizes) {
        Draw(400, 300, size[0], size[1]);
        EXPECT_EQ(session.At(400, 300), "menuback");
        EXPECT_EQ(sprBox.x, 11);
        EXPECT_EQ(sprBox.y, 22);
        EXPECT_EQ(sprBox.frame, 3);
    }
}

// The panel steps 32 pixels per tile whatever size the box frames have: smaller frames leave
// gaps, larger ones are overlapped by the next tile.
class BoxPanelFrameSizeTest : public ::testing::TestWithParam<std::int32_t> {
  protected:
    ShellSession session;
};

TEST_P(BoxPanelFrameSizeTest, TilesStepThirtyTwoPixels) {
    const std::int32_t size = GetParam();
    WriteSheetWithFrameSize(session.Folder().Path(), "kasten", size, size);
    SwitchScreen(Screen::Menu);
    ASSERT_EQ(sprBox.GetFrameWidth(), size);
    background.Blit(&display, 0, 0, nullptr, DDBLT_WAIT);
    DrawBoxPanel(400, 300, 3, 3);
    display.Flip(DDFLIP_WAIT);
    const int frames[3][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
    for (std::int32_t row = 0; row < 3; ++row) {
        for (std::int32_t column = 0; column < 3; ++column) {
            const std::int32_t x = 400 + 32 * column;
            const std::int32_t y = 300 + 32 * row;
            const std::string frame = "kasten#" + std::to_string(frames[row][column]);
            EXPECT_EQ(session.At(x, y), frame) << column << "," << row;
            // The tile's own last column: its full width below 32, cut by the next tile above.
            const std::int32_t lastColumn = column < 2 ? std::min(size, 32) - 1 : size - 2;
            EXPECT_EQ(session.At(x + lastColumn, y), frame) << column << "," << row;
            if (size < 32) {
                EXPECT_EQ(session.At(x + size, y), "menuback") << column << "," << row;
            }
        }
    }
    EXPECT_EQ(sprBox.x, 464);
    EXPECT_EQ(sprBox.y, 364);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoxPanelFrameSizeTest, ::testing::Values(20, 32, 40));

} // namespace
