// The sound operations of the seam: handed to the sound system, and told to an observer.
#include "platform/platform.h"
#include "runtime/core/audio.h"
#include "runtime/core/backend.h"
#include "runtime/core/core.h"

namespace core {
namespace {
SoundObserver gObserver = nullptr;
void tell(const std::string& line) {
    if (gObserver) gObserver(line);
}
}  // namespace

void setSoundObserver(SoundObserver observer) { gObserver = observer; }

}  // namespace core

using core::formatNumber;

double loadSound(const Text& fileName, double slot, double buffers) { return audio::loadSound(fileName, slot, buffers); }

double playSound(double slot, double pan, double volume) {
    core::tell("play " + formatNumber(slot) + " " + formatNumber(pan) + " " + formatNumber(volume));
    backend::serviceAudio();  // bring the voices up to now, so "still playing" means now
    return audio::playSound(slot, pan, volume);
}

void playMusic(const Text& fileName) {
    core::tell("music " + fileName);
    audio::playMusic(fileName);
}

void stopMusic() {
    core::tell("stopmusic");
    audio::stopMusic();
}

void setMusicVolume(double volume) { audio::setMusicVolume(volume); }
