/*
 * Owns the one sound device in use and counts installs; installing null puts the silent device
 * back, so Get has one to return.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/SilentAudioDevice.h"

namespace engine {
namespace {
struct Slot {
    std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    // Starts at 1 so that a clip's default generation of 0 never matches.
    std::uint64_t generation = 1;
};
Slot& TheSlot() {
    static Slot slot;
    return slot;
}
}  // namespace

AudioDevice& AudioDevice::Get() {
    return *TheSlot().device;
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    Slot& s = TheSlot();
    s.device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    ++s.generation;
}

std::uint64_t AudioDevice::Generation() {
    return TheSlot().generation;
}

}  // namespace engine
