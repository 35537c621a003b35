// Mixes the playing voices into stereo and limits the sum.
#include "sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Per sample, the limiter's gain climbs back towards 1 by this share of the gap (about 50 ms).
constexpr float kLimiterRelease = 1.0F / (0.05F * kSampleRate);

} // namespace

Mixer::Mixer(const SoundBank& bank) : bank_(bank) {}

bool Mixer::Post(const SoundCommand& command) {
    return queue_.Push(command);
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples; }));
}

void Mixer::Apply(const SoundCommand& command) {
    switch (command.kind) {
    case SoundCommand::Kind::Play:
        Start(command);
        break;
    case SoundCommand::Kind::SetVolume:
        volume_ = std::isfinite(command.value) ? std::clamp(command.value, 0.0F, 1.0F) : 0.0F;
        break;
    case SoundCommand::Kind::SetMuted:
        muted_ = command.value != 0.0F;
        if (muted_) {
            voices_.fill(Voice{});
        }
        break;
    }
}

void Mixer::Start(const SoundCommand& command) {
    if (muted_ || static_cast<int>(command.id) >= kSoundCount) {
        return;
    }
    const std::span<const float> samples = bank_.Samples(command.id, command.variant);
    if (samples.empty()) {
        return;
    }
    // A free voice, or else the one that started first.
    Voice* voice = &voices_[0];
    for (Voice& candidate : voices_) {
        if (!candidate.samples) {
            voice = &candidate;
            break;
        }
        if (candidate.started < voice->started) {
            voice = &candidate;
        }
    }
    // Constant-power pan: -1 left only, 0 both at 1/sqrt(2), +1 right only.
    const float pan = std::isfinite(command.value) ? std::clamp(command.value, -1.0F, 1.0F) : 0.0F;
    const float angle = (pan + 1.0F) * std::numbers::pi_v<float> / 4.0F;
    *voice = Voice{samples.data(), samples.size(), 0, std::cos(angle), std::sin(angle), ++serial_};
}

void Mixer::Render(float* interleaved, std::size_t frames) {
    SoundCommand command;
    while (queue_.Pop(command)) {
        Apply(command);
    }
    std::fill(interleaved, interleaved + frames * 2, 0.0F);
    if (muted_) {
        return;
    }
    for (Voice& voice : voices_) {
        if (!voice.samples) {
            continue;
        }
        const std::size_t count = std::min(frames, voice.length - voice.at);
        const float* source = voice.samples + voice.at;
        for (std::size_t i = 0; i < count; ++i) {
            interleaved[2 * i] += source[i] * voice.left;
            interleaved[2 * i + 1] += source[i] * voice.right;
        }
        voice.at += count;
        if (voice.at >= voice.length) {
            voice = Voice{};
        }
    }
    // The limiter: its gain drops at once to what keeps the sum within the ceiling and climbs
    // back slowly, so no sample ever passes the ceiling.
    for (std::size_t i = 0; i < frames; ++i) {
        float& left = interleaved[2 * i];
        float& right = interleaved[2 * i + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        limiterGain_ += (1.0F - limiterGain_) * kLimiterRelease;
        if (peak * limiterGain_ > kCeiling) {
            limiterGain_ = kCeiling / peak;
        }
        left *= limiterGain_ * volume_;
        right *= limiterGain_ * volume_;
    }
}
