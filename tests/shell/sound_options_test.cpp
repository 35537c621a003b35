// The sound's command-line options: --mute and --volume N, the faults of a bad volume, and what
// the M key keeps of them.
#include "game/shell/command_line.h"
#include "game/shell/saved_files.h"
#include "game/shell/sound_cues.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// M writes the switch to sound.cfg with the volume the file holds: this run's --volume and
// --mute are not kept.
TEST(SoundSwitch, KeepsTheSavedVolumeNotTheCommandLines) {
    const TempFolder folder{"plonka_sound_"};
    std::filesystem::create_directory("levels");
    WriteSoundFile({55, true});
    SetSoundCommandLine(true, 30);
    StartSound();
    EXPECT_EQ(SoundVolume(), 30);
    EXPECT_FALSE(SoundOn());
    for (const bool on : {true, false}) {
        ToggleSound(0);
        const SoundSettings kept = ReadSoundFile();
        EXPECT_EQ(kept.volume, 55);
        EXPECT_EQ(kept.on, on);
        EXPECT_EQ(SoundVolume(), 30);
    }
    StopSound();
    SetSoundCommandLine(false, std::nullopt);
}

} // namespace
