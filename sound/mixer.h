// The mixer: voices playing the bank's sounds with gain and stereo pan, a limiter so the sum
// never clips, and the master volume and switch. The game posts commands from its thread; the
// audio side renders, never allocating and never waiting.
#pragma once

#include "sound/command_queue.h"
#include "sound/sound_bank.h"

#include <cstdint>

class Mixer {
  public:
    static constexpr int kVoices = 8;
    // The limiter keeps every output sample within this, before the master volume.
    static constexpr float kCeiling = 0.98F;

    explicit Mixer(const SoundBank& bank);

    // From the game's thread only. False when the queue is full (the command is dropped).
    bool Post(const SoundCommand& command);

    // From the audio side only: takes the posted commands, then fills frames of interleaved
    // stereo samples (left, right). A muted mixer renders silence.
    void Render(float* interleaved, std::size_t frames);

    // Voices playing (audio side only).
    int ActiveVoices() const;

  private:
    struct Voice {
        const float* samples = nullptr;
        std::size_t length = 0;
        std::size_t at = 0;
        float left = 0.0F;
        float right = 0.0F;
        std::uint64_t started = 0;
    };
    void Apply(const SoundCommand& command);
    void Start(const SoundCommand& command);

    const SoundBank& bank_;
    CommandQueue<SoundCommand, 256> queue_;
    std::array<Voice, kVoices> voices_{};
    std::uint64_t serial_ = 0;
    float volume_ = 0.8F;
    bool muted_ = false;
    float limiterGain_ = 1.0F;
};
