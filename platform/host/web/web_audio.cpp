// The browser's sound device: a Web Audio context at 48 kHz whose script processor pulls the
// game's samples on the page's thread; the browser lets it sound after the first click, tap or
// key.
#include "platform/host/audio_out.h"

#include <emscripten.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// About 21 ms a buffer: the page's thread also runs the frames, so a shorter buffer would run
// dry while a frame is drawn.
constexpr int kBufferFrames = 1024;

struct Device {
    bool open = false;
    // Set when the browser closed the context by itself; read by every frame's check, which so
    // never calls into the page.
    bool lost = false;
    AudioPull pull = nullptr;
    void* context = nullptr;
};
Device device;
std::array<float, 2 * kBufferFrames> buffer{};

// clang-format off
EM_JS(const char*, StartWebAudio, (int rate, int frames, float* samples), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) {
        return stringToNewUTF8('the browser has no Web Audio');
    }
    const audio = {context: null, node: null, paused: false, stopped: false};
    // Browsers start a page's sound only inside a click, tap or key.
    audio.wake = () => {
        if (audio.context && audio.context.state === 'suspended' && !audio.paused) {
            audio.context.resume();
        }
    };
    for (const name of ['pointerdown', 'touchend', 'keydown']) {
        window.addEventListener(name, audio.wake, {capture: true});
    }
    // The context is made in a task of its own: making one can take a good part of a second,
    // which in the task of the game's first frame would hold its first picture back. One the
    // browser refuses then is a device lost.
    setTimeout(() => {
        if (audio.stopped) {
            return;
        }
        let context;
        try {
            context = new Context({sampleRate: rate});
        } catch (error) {
            _PlonkaWebAudioLost();
            return;
        }
        const node = context.createScriptProcessor(frames, 0, 2);
        node.onaudioprocess = (event) => {
            const left = event.outputBuffer.getChannelData(0);
            const right = event.outputBuffer.getChannelData(1);
            if (!_PlonkaPullWebAudio(left.length)) {
                left.fill(0);
                right.fill(0);
                return;
            }
            const from = samples >> 2;
            for (let i = 0; i < left.length; ++i) {
                left[i] = HEAPF32[from + 2 * i];
                right[i] = HEAPF32[from + 2 * i + 1];
            }
        };
        node.connect(context.destination);
        context.onstatechange = () => {
            if (context.state === 'closed') {
                _PlonkaWebAudioLost();
            }
        };
        audio.context = context;
        audio.node = node;
        if (audio.paused) {
            context.suspend();
        }
    }, 0);
    Module['plonkaAudio'] = audio;
    return 0;
});

EM_JS(void, PauseWebAudio, (bool paused), {
    const audio = Module['plonkaAudio'];
    if (!audio) {
        return;
    }
    audio.paused = paused;
    if (!audio.context) {
        return;
    }
    if (paused) {
        audio.context.suspend();
    } else {
        audio.context.resume();
    }
});

EM_JS(void, StopWebAudio, (), {
    const audio = Module['plonkaAudio'];
    if (!audio) {
        return;
    }
    audio.stopped = true;
    for (const name of ['pointerdown', 'touchend', 'keydown']) {
        window.removeEventListener(name, audio.wake, {capture: true});
    }
    delete Module['plonkaAudio'];
    if (!audio.context) {
        return;
    }
    audio.node.disconnect();
    // Closed here, the context is not lost; one the browser closed is closed already.
    audio.context.onstatechange = null;
    if (audio.context.state !== 'closed') {
        audio.context.close();
    }
});
// clang-format on

} // namespace

// Fills the shared buffer with frames; false when nothing is open to pull from.
extern "C" EMSCRIPTEN_KEEPALIVE bool PlonkaPullWebAudio(int frames) {
    if (!device.open || frames < 1 || frames > kBufferFrames) {
        return false;
    }
    device.pull(device.context, buffer.data(), static_cast<std::size_t>(frames));
    return true;
}

// The context has closed without being asked to.
extern "C" EMSCRIPTEN_KEEPALIVE void PlonkaWebAudioLost() {
    device.lost = device.open;
}

bool OpenAudioOut(AudioPull pull, void* context, const char*& reason) {
    CloseAudioOut();
    if (pull == nullptr) {
        reason = "nothing to play";
        return false;
    }
    static char failure[160];
    if (const char* refused = StartWebAudio(kAudioOutRate, kBufferFrames, buffer.data())) {
        std::snprintf(failure, sizeof failure, "%s", refused);
        std::free(const_cast<char*>(refused));
        reason = failure;
        return false;
    }
    device = Device{true, false, pull, context};
    return true;
}

void PauseAudioOut(bool paused) {
    if (device.open) {
        PauseWebAudio(paused);
    }
}

bool AudioOutLost() {
    return device.open && device.lost;
}

void CloseAudioOut() {
    if (device.open) {
        StopWebAudio();
        device = Device{};
    }
}
