// The portable sound system: effect slots, the software mixer and the looping music.
// The game thread changes mixer state only between backend::lockAudio/unlockAudio; an audio
// sink pulls samples with mixWhileLocked (core.h) while it holds that same lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/core.h"

class MusicDecoder;

namespace audio {

constexpr int kSoundSlots = 128;

// Called by startRuntime with the rate the sink plays at (44100 when there is no sink).
void start(int sampleRate, bool handheldRules);
// Drops every sound, the music and all playing voices (headless resets between runs).
void reset();

double loadSound(const std::string& file, double slot, double buffers);
double playSound(double slot, double pan, double volume);
// Plays the file from its start in an endless loop, which the mixer keeps (music.h).
void playMusic(const std::string& file);
void stopMusic();
void setMusicVolume(double volume);
bool musicActive();

// Tests: where playMusic gets its decoders; an empty factory restores makeMusicDecoder.
using MusicDecoderFactory = std::function<std::unique_ptr<MusicDecoder>()>;
void setMusicDecoderFactory(MusicDecoderFactory factory);

}  // namespace audio
