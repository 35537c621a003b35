// The mixer sums and pans its voices, limits the sum, steals the oldest voice, keeps silence
// when muted and renders the same samples for the same commands.
#include "sound/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The brace order follows SoundCommand's fields: kind, id, variant, then the float value, which
// for Play is the pan (centre by default).
SoundCommand Play(SoundId id, float pan = 0.0F, std::uint8_t variant = 0) {
    return {SoundCommand::Kind::Play, id, variant, pan};
}
// The float field carries the volume.
SoundCommand Volume(float value) {
    return {SoundCommand::Kind::SetVolume, SoundId::MenuClick, 0, value};
}
// The mute flag travels in the float field as 1 or 0.
SoundCommand Muted(bool muted) {
    return {SoundCommand::Kind::SetMuted, SoundId::MenuClick, 0, muted ? 1.0F : 0.0F};
}

class MixerTest : public testing::Test {
  protected:
    // Renders frames in blocks of the SDL host's size.
    std::vector<float> Render(Mixer& mixer, std::size_t frames) {
        // Interleaved stereo: two floats per frame, left then right.
        std::vector<float> out(frames * 2);
        for (std::size_t at = 0; at < frames; at += 512) {
            // The last block is shorter; for example, 1300 frames render as 512, 512 and 276.
            mixer.Render(out.data() + 2 * at, std::min<std::size_t>(512, frames - at));
        }
        return out;
    }
    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0F;
        for (const float sample : samples) {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }

    const SoundBank bank_;
    Mixer mixer_{bank_};
};

TEST_F(MixerTest, PansEachVoiceAndSumsThem) {
    struct Case {
        std::vector<float> pans;
        float left;
        float right;
    };
    // A centred voice gets sqrt(0.5) ≈ 0.707 on each side, so left² + right² = 1 at every pan
    // here.
    const float half = std::sqrt(0.5F);
    // Two centred voices sum to about 1.414 per side, hard left plus hard right give 1 on both
    // sides, and a pan of -5 acts as -1.
    const Case cases[] = {
        {{-1.0F}, 1.0F, 0.0F},       {{1.0F}, 0.0F, 1.0F},
        {{0.0F}, half, half},        {{0.0F, 0.0F}, 2.0F * half, 2.0F * half},
        {{-1.0F, 1.0F}, 1.0F, 1.0F}, {{-5.0F}, 1.0F, 0.0F}, // beyond the edge: clamped
    };
    const std::span<const float> sound = bank_.Samples(SoundId::PickUp, 0);
    for (const Case& c : cases) {
        // A new mixer for each case keeps voices from carrying over, and volume 1 makes the
        // expected samples the pan gains alone.
        Mixer mixer(bank_);
        mixer.Post(Volume(1.0F));
        for (const float pan : c.pans) {
            mixer.Post(Play(SoundId::PickUp, pan));
        }
        const std::vector<float> out = Render(mixer, sound.size());
        for (std::size_t i = 0; i < sound.size(); ++i) {
            // Even indices hold the left channel and odd indices hold the right.
            ASSERT_NEAR(out[2 * i], sound[i] * c.left, 1e-5F) << "pan " << c.pans[0] << " at " << i;
            ASSERT_NEAR(out[2 * i + 1], sound[i] * c.right, 1e-5F) << "pan " << c.pans[0];
        }
    }
}

TEST_F(MixerTest, ScalesByTheVolume) {
    const std::span<const float> sound = bank_.Samples(SoundId::PickUp, 0);
    mixer_.Post(Volume(0.25F));
    // A hard-left pan puts the whole gain on the left channel, so each left sample equals 0.25 ×
    // the sound.
    mixer_.Post(Play(SoundId::PickUp, -1.0F));
    const std::vector<float> out = Render(mixer_, sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        ASSERT_NEAR(out[2 * i], 0.25F * sound[i], 1e-6F);
    }
}

TEST_F(MixerTest, TheLimiterHoldsUnderSixteenLoudVoices) {
    mixer_.Post(Volume(1.0F));
    for (int i = 0; i < 16; ++i) {
        // Sixteen voices alternating between two sounds are rendered for one second of frames. The
        // peak must stay under kCeiling but above 0.5, so the limiter holds the sum without
        // silencing it.
        mixer_.Post(Play(i % 2 ? SoundId::LandBlock : SoundId::Solved, 0.0F));
    }
    const std::vector<float> out = Render(mixer_, kSampleRate);
    EXPECT_LE(Peak(out), Mixer::kCeiling + 1e-6F);
    EXPECT_GT(Peak(out), 0.5F);
}

TEST_F(MixerTest, TakesTheOldestVoiceWhenAllAreBusy) {
    // The long sound starts first; the ninth short one takes its voice, so once the short ones
    // have ended all is silent.
    mixer_.Post(Play(SoundId::Solved));
    // This makes one more play than there are voices, so the last play must take the oldest voice,
    // the one playing Solved.
    for (int i = 0; i < Mixer::kVoices; ++i) {
        mixer_.Post(Play(SoundId::MenuHover));
    }
    // Rendering a single frame makes the mixer take the queued commands.
    Render(mixer_, 1);
    EXPECT_EQ(mixer_.ActiveVoices(), Mixer::kVoices);
    // After the short sound's length every remaining voice has ended; had Solved kept a voice, one
    // would still be active.
    Render(mixer_, bank_.Samples(SoundId::MenuHover, 0).size());
    EXPECT_EQ(mixer_.ActiveVoices(), 0);
    EXPECT_EQ(Peak(Render(mixer_, 1024)), 0.0F);
}

TEST_F(MixerTest, IsSilentWhenMutedAndSoundsAgainAfter) {
    mixer_.Post(Play(SoundId::Solved));
    EXPECT_GT(Peak(Render(mixer_, 2048)), 0.0F);
    mixer_.Post(Muted(true));
    EXPECT_EQ(Peak(Render(mixer_, 2048)), 0.0F) << "a playing sound stops";
    mixer_.Post(Play(SoundId::Send));
    EXPECT_EQ(Peak(Render(mixer_, 2048)), 0.0F) << "a new sound stays silent";
    mixer_.Post(Muted(false));
    // Unmuting brings nothing back: the sound started while muted was dropped, not delayed.
    EXPECT_EQ(Peak(Render(mixer_, 2048)), 0.0F) << "nothing left over from the muted time";
    mixer_.Post(Play(SoundId::Send));
    EXPECT_GT(Peak(Render(mixer_, 2048)), 0.0F);
}

TEST_F(MixerTest, RendersTheSameSamplesForTheSameCommands) {
    const auto run = [this] {
        Mixer mixer(bank_);
        std::vector<float> all;
        // The 40 steps cycle through the ids, pans -1, -0.5, 0, 0.5 and 1, variants 0 to 6, and
        // blocks of 300, 397 and 494 frames, so the commands fall between differing block edges.
        for (int step = 0; step < 40; ++step) {
            mixer.Post(Play(static_cast<SoundId>(step % kSoundCount),
                            static_cast<float>(step % 5) / 2.0F - 1.0F,
                            static_cast<std::uint8_t>(step % 7)));
            const std::vector<float> block = Render(mixer, 300 + 97 * (step % 3));
            all.insert(all.end(), block.begin(), block.end());
        }
        return all;
    };
    const std::vector<float> first = run();
    EXPECT_GT(Peak(first), 0.0F);
    // A second run on a new mixer must match the first sample for sample, with exact float
    // equality.
    EXPECT_EQ(first, run());
}

TEST_F(MixerTest, DropsCommandsOnlyWhenItsQueueIsFull) {
    int taken = 0;
    // Posting until a refusal measures the queue's room, and the 100000 cap keeps the loop finite.
    while (mixer_.Post(Play(SoundId::MenuHover)) && taken < 100000) {
        ++taken;
    }
    EXPECT_GE(taken, 64);
    EXPECT_LT(taken, 100000);
    // Rendering makes the mixer take the queued commands, which frees room in the queue.
    Render(mixer_, 1);
    EXPECT_TRUE(mixer_.Post(Play(SoundId::MenuHover)))
        << "room again once the audio side took them";
}

TEST_F(MixerTest, IgnoresDamagedCommands) {
    // The commands carry an out-of-range id, variant 255 with a NaN pan, and an infinite volume;
    // rendering must still yield only finite samples.
    mixer_.Post({SoundCommand::Kind::Play, static_cast<SoundId>(200), 0, 0.0F});
    mixer_.Post({SoundCommand::Kind::Play, SoundId::PickUp, 255, NAN});
    mixer_.Post({SoundCommand::Kind::SetVolume, SoundId::PickUp, 0, INFINITY});
    const std::vector<float> out = Render(mixer_, 4096);
    for (const float sample : out) {
        ASSERT_TRUE(std::isfinite(sample));
    }
}

} // namespace
