// The sound's command-line options: --mute and --volume N, and the faults of a bad volume.
#include "game/shell/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(SoundCommandLine, ReadsMuteAndVolume) {
    struct Case {
        std::vector<std::string_view> arguments;
        bool mute;
        std::optional<int> volume;
    };
    const Case cases[] = {
        {{}, false, std::nullopt},
        {{"--mute"}, true, std::nullopt},
        {{"--volume", "0"}, false, 0},
        {{"--volume", "100", "--mute"}, true, 100},
        {{"--volume", "40", "--volume", "60"}, false, 60},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, CommandAction::Play);
        EXPECT_EQ(line.mute, c.mute);
        EXPECT_EQ(line.volume, c.volume);
    }
}

TEST(SoundCommandLine, RefusesAVolumeThatIsNotANumberFrom0To100) {
    const std::vector<std::vector<std::string_view>> cases = {
        {"--volume"},     {"--volume", "101"},         {"--volume", "-1"},     {"--volume", "loud"},
        {"--volume", ""}, {"--volume", "99999999999"}, {"--volume", "--mute"},
    };
    for (const auto& arguments : cases) {
        const CommandLine line = ParseCommandLine(arguments);
        EXPECT_EQ(line.action, CommandAction::Invalid) << arguments.back();
        EXPECT_EQ(line.invalid, "--volume needs a number from 0 to 100");
    }
}

} // namespace
