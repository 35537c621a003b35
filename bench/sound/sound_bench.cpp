// Synthesis time of the whole recipe table, and the mixer's cost with eight voices playing as a
// share of one core (the time to mix a buffer over the time the buffer plays).
#include "sound/mixer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void Synthesis(benchmark::State& state) {
    for (auto _ : state) {
        const SoundBank bank;
        benchmark::DoNotOptimize(bank.Samples(SoundId::Solved, 0).data());
    }
}
BENCHMARK(Synthesis)->Unit(benchmark::kMillisecond);

void MixEightVoices(benchmark::State& state) {
    const SoundBank bank;
    Mixer mixer(bank);
    const std::size_t frames = static_cast<std::size_t>(state.range(0));
    std::vector<float> out(frames * 2);
    for (auto _ : state) {
        // Keeps every voice busy: a voice that ended is started again.
        for (int voice = mixer.ActiveVoices(); voice < Mixer::kVoices; ++voice) {
            mixer.Post({SoundCommand::Kind::Play, SoundId::Solved, 0,
                        static_cast<float>(voice) / 4.0F - 1.0F});
        }
        mixer.Render(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    // The time mixing takes over the time the mixed sound plays, in percent of one core.
    state.counters["core_percent"] = benchmark::Counter(
        static_cast<double>(frames) / kSampleRate / 100.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixEightVoices)->Arg(512)->Arg(4096);

} // namespace

BENCHMARK_MAIN();
