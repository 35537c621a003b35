// The desktop's sound device: SDL's audio in 48 kHz stereo floats, pulled in buffers of 512
// frames on SDL's audio thread.
#include "platform/host/audio_out.h"

#include <SDL.h>

namespace {

// 512 frames: about 11 ms a buffer, so an input is heard soon after it.
constexpr Uint16 kBufferFrames = 512;

struct Device {
    SDL_AudioDeviceID id = 0;
    AudioPull pull = nullptr;
    void* context = nullptr;
};
Device device;
// Why the last open failed: SDL's message, kept past the subsystem's shut-down.
char failure[256];

const char* Failure() {
    SDL_strlcpy(failure, SDL_GetError(), sizeof failure);
    return failure;
}

void Fill(void*, Uint8* stream, int bytes) {
    const std::size_t frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    device.pull(device.context, reinterpret_cast<float*>(stream), frames);
}

} // namespace

bool OpenAudioOut(AudioPull pull, void* context, const char*& reason) {
    CloseAudioOut();
    if (pull == nullptr) {
        reason = "nothing to play";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = Failure();
        return false;
    }
    device.pull = pull;
    device.context = context;
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioOutRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &Fill;
    // SDL converts to what the device takes, so the game always gives the same format.
    device.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device.id == 0) {
        reason = Failure();
        CloseAudioOut();
        return false;
    }
    SDL_PauseAudioDevice(device.id, 0);
    return true;
}

void PauseAudioOut(bool paused) {
    if (device.id != 0) {
        SDL_PauseAudioDevice(device.id, paused ? 1 : 0);
    }
}

bool AudioOutLost() {
    return device.id != 0 && SDL_GetAudioDeviceStatus(device.id) == SDL_AUDIO_STOPPED;
}

void CloseAudioOut() {
    if (device.id != 0) {
        SDL_CloseAudioDevice(device.id);
        device = Device{};
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}
