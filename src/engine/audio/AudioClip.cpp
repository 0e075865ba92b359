/*
 * Loads sounds through the current device and shares them by path and stream flag. The cache holds
 * weak pointers, so a clip lives only as long as its users, and its destructor unloads it. Each
 * clip remembers the device generation it was loaded under; after another device is installed its
 * handle reads 0 and Load fetches the file again.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {
struct Cache {
    std::map<std::pair<std::string, bool>, std::weak_ptr<AudioClip>> clips;
    std::set<std::string> reported;
};
Cache& TheCache() {
    static Cache c;
    return c;
}
void ReportOnce(const std::string& path, const std::string& line) {
    // insert reports true only for a new path, so later failures of that path stay quiet until
    // ClearCache.
    if (TheCache().reported.insert(path).second) Log::Info(line);
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, bool stream) {
    auto loaded = AudioDevice::Get().Load(file, stream);
    if (!loaded) {
        ReportOnce(file, "Sound not loaded: " + file + " (" + AudioDevice::Get().LastError() + ")");
        return nullptr;
    }
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::filesystem::path(file).stem().string();
    clip->length_ = loaded->length;
    clip->stream_ = stream;
    clip->handle_ = loaded->handle;
    clip->generation_ = AudioDevice::Generation();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path, bool stream) {
    const std::string key(path);
    auto& cache = TheCache().clips;
    if (auto it = cache.find({key, stream}); it != cache.end())
        if (auto clip = it->second.lock(); clip && clip->Handle()) return clip;
    const auto file = Resources::Find(path, {".ogg", ".wav"});
    if (!file) {
        ReportOnce(key, "Sound not found: " + key);
        return nullptr;
    }
    auto clip = FromFile(file->string(), stream);
    if (!clip) return nullptr;
    cache[{key, stream}] = clip;
    return clip;
}

// Clips in use stay valid, but the next Load of their path makes a separate one.
void AudioClip::ClearCache() {
    TheCache() = Cache{};
}

float AudioClip::length() const {
    // A negative length means the device was still decoding; the answer is stored, so it is asked
    // for once.
    if (length_ < 0) {
        const int h = Handle();
        length_ = h ? AudioDevice::Get().Length(h) : 0;
    }
    return length_;
}

int AudioClip::Handle() const {
    return generation_ == AudioDevice::Generation() ? handle_ : 0;
}

AudioClip::~AudioClip() {
    // A handle from a replaced device is skipped, as its number may belong to another clip on the
    // new one.
    if (int h = Handle()) AudioDevice::Get().Unload(h);
}

}  // namespace engine
