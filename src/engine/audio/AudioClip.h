#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A decoded sound, loaded by resource path and shared:
//   auto slide = engine::AudioClip::Load("Sounds/slide");           // .ogg, then .wav
//   auto music = engine::AudioClip::Load("Music/theme", true);      // streamed
// A missing or undecodable sound logs one line naming it (once per path) and gives
// nothing; playing nothing is silent.
class AudioClip {
public:
    static std::shared_ptr<AudioClip> Load(std::string_view path, bool stream = false);
    // A file outside the resources (tests, tools).
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, bool stream = false);
    // Forgets the shared clips (a new resource root, tests).
    static void ClearCache();

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& name() const { return name_; }
    // Seconds of one pass (known once the device has decoded the clip).
    float length() const;
    // Played as the music track rather than on a voice.
    bool isStream() const { return stream_; }
    // The device's handle, 0 once the device it was loaded with was replaced.
    int Handle() const;

private:
    AudioClip() = default;
    std::string name_;
    mutable float length_ = 0;
    bool stream_ = false;
    int handle_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
