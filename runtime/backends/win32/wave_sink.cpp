// waveOut with a few small buffers, refilled on its own thread under the audio lock.
#include "runtime/backends/win32/wave_sink.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <cstring>

#include "runtime/core/backend.h"
#include "runtime/core/core.h"

namespace win32 {
namespace {

// Four buffers of 512 frames keep at most 2048 frames, about 46 ms at 44.1 kHz, queued ahead of
// what is heard.
constexpr int kBuffers = 4;
constexpr int kFrames = 512;  // ~12 ms each at 44.1 kHz: short enough for snappy effects

HWAVEOUT device = nullptr;
HANDLE doneEvent = nullptr;
HANDLE thread = nullptr;
volatile LONG running = 0;
WAVEHDR headers[kBuffers];
// Each buffer holds kFrames interleaved stereo frames of two 16-bit samples, 512 × 4 = 2048 bytes,
// the length startWaveSink gives waveOut.
int16_t samples[kBuffers][kFrames * 2];

void fill(WAVEHDR& header, int16_t* data) {
    backend::lockAudio();
    audio::mixWhileLocked(data, kFrames);
    backend::unlockAudio();
    // The done flag is cleared before queueing, so feedLoop does not refill a buffer the device
    // still holds.
    header.dwFlags &= ~WHDR_DONE;
    waveOutWrite(device, &header, sizeof(WAVEHDR));
}

DWORD WINAPI feedLoop(LPVOID) {
    for (int i = 0; i < kBuffers; ++i) fill(headers[i], samples[i]);
    // Comparing 1 with 1 is an atomic read of running, which stopWaveSink sets to 0.
    while (InterlockedCompareExchange(&running, 1, 1) == 1) {
        // doneEvent resets itself, and one signal may stand for several finished buffers, so every
        // header is checked after each wake; the 50 ms limit rechecks running even without a
        // signal.
        WaitForSingleObject(doneEvent, 50);
        for (int i = 0; i < kBuffers; ++i)
            if (headers[i].dwFlags & WHDR_DONE) fill(headers[i], samples[i]);
    }
    return 0;
}

}  // namespace

int startWaveSink(int sampleRate) {
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = DWORD(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    doneEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // With CALLBACK_EVENT the device signals doneEvent each time it finishes a buffer.
    if (waveOutOpen(&device, WAVE_MAPPER, &format, DWORD_PTR(doneEvent), 0, CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        device = nullptr;
        return sampleRate;  // no device: the mixer still runs, nothing is heard
    }
    for (int i = 0; i < kBuffers; ++i) {
        std::memset(&headers[i], 0, sizeof(WAVEHDR));
        headers[i].lpData = reinterpret_cast<LPSTR>(samples[i]);
        headers[i].dwBufferLength = sizeof(samples[i]);
        waveOutPrepareHeader(device, &headers[i], sizeof(WAVEHDR));
    }
    InterlockedExchange(&running, 1);
    thread = CreateThread(nullptr, 0, feedLoop, nullptr, 0, nullptr);
    return sampleRate;
}

void stopWaveSink() {
    if (!device) return;
    InterlockedExchange(&running, 0);
    if (thread) {
        // Waking the thread at once lets it see running at 0 without waiting out its 50 ms.
        SetEvent(doneEvent);
        WaitForSingleObject(thread, 1000);
        CloseHandle(thread);
        thread = nullptr;
    }
    // Reset hands back every queued buffer, so the headers can be unprepared.
    waveOutReset(device);
    for (int i = 0; i < kBuffers; ++i) waveOutUnprepareHeader(device, &headers[i], sizeof(WAVEHDR));
    waveOutClose(device);
    device = nullptr;
}

}  // namespace win32
