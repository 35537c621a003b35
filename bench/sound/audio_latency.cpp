// Latency from an input event to the first sample of its sound handed to the device, through the
// host's real audio output (SDL; SDL_AUDIODRIVER picks the driver) and a game loop paced at 60
// frames a second that takes input at the start of each pass, as the game's message loop does.
// Prints the median, 95th percentile and worst of the runs in milliseconds.
#include "platform/host/audio_out.h"
#include "sound/mixer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Probe {
    Mixer* mixer = nullptr;
    // Set when a sound was posted; the pull that first hands a sample of it stamps handed.
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> handed{0};
};

void Pull(void* context, float* interleaved, std::size_t frames) {
    auto& probe = *static_cast<Probe*>(context);
    probe.mixer->Render(interleaved, frames);
    if (probe.armed.load(std::memory_order_acquire) &&
        std::any_of(interleaved, interleaved + 2 * frames, [](float v) { return v != 0.0F; })) {
        probe.armed.store(false, std::memory_order_relaxed);
        probe.handed.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
    }
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const SoundBank bank;
    Mixer mixer(bank);
    mixer.Post({SoundCommand::Kind::SetVolume, SoundId::MenuClick, 0, 1.0F});
    Probe probe;
    probe.mixer = &mixer;
    const char* reason = "";
    if (!OpenAudioOut(&Pull, &probe, reason)) {
        std::fprintf(stderr, "audio_latency: no sound device (%s)\n", reason);
        return 1;
    }
    // The loop's passes on a grid of 60 a second: an input waits for the next one.
    const auto period = std::chrono::microseconds(16667);
    const Clock::time_point grid = Clock::now();
    std::mt19937 random(1);
    std::vector<double> latencies;
    for (int run = 0; run < runs; ++run) {
        // The input comes at a random moment of a frame; the loop takes it at its next pass.
        const auto input = Clock::now() + std::chrono::microseconds(random() % 16667);
        std::this_thread::sleep_until(input);
        std::this_thread::sleep_until(grid + ((Clock::now() - grid) / period + 1) * period);
        probe.armed.store(true, std::memory_order_release);
        mixer.Post({SoundCommand::Kind::Play, SoundId::PickUp, 0, 0.0F});
        while (probe.armed.load(std::memory_order_acquire)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const Clock::time_point handed{Clock::duration{probe.handed.load()}};
        latencies.push_back(Milliseconds(handed - input));
        // The sound ends before the next run, so each run starts from silence.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    CloseAudioOut();
    std::sort(latencies.begin(), latencies.end());
    std::printf("input to first sample handed to the device, %d runs: median %.1f ms, "
                "95th percentile %.1f ms, worst %.1f ms\n",
                runs, latencies[latencies.size() / 2], latencies[latencies.size() * 95 / 100],
                latencies.back());
    return 0;
}
