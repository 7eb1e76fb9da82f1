// The portable sound system: effect slots, the software mixer and the looping music.
// The game thread changes mixer state only between backend::lockAudio/unlockAudio; an audio
// sink pulls samples with mixWhileLocked while it holds that same lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class MusicDecoder;

namespace audio {

constexpr int kSoundSlots = 128;

// Called by startRuntime with the rate the sink plays at (44100 when there is no sink).
void start(int sampleRate, bool handheldRules);
// Drops every sound, the music and all playing voices (headless resets between runs).
void reset();

double loadSound(const std::string& file, double slot, double buffers);
double playSound(double slot, double pan, double volume);
void playMusic(const std::string& file);
void stopMusic();
void setMusicVolume(double volume);
// presentFrame's music loop: restarts the music when its restart time has come. nowMs is on the
// backend::nowMs() clock, which playMusic also reads for the first restart time.
void keepMusicLooping(double nowMs);
// For a sink that discards its output (headless): the effects move on in time, so a sound
// ends when it would have been heard to the end; the music is not decoded.
void advanceEffectsWhileLocked(int frames);
bool musicActive();

// Fills frames of interleaved stereo S16 at the start rate. The caller holds the audio lock.
void mixWhileLocked(int16_t* out, int frames);

// Tests: where playMusic gets its decoders; an empty factory restores makeMusicDecoder.
using MusicDecoderFactory = std::function<std::unique_ptr<MusicDecoder>()>;
void setMusicDecoderFactory(MusicDecoderFactory factory);

}  // namespace audio
