#pragma once

#include <SDL_mixer.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "desktop/sdl.h"
#include "platform/audio.h"

namespace mirabont {

/// Sound through SDL's mixer, which streams one piece of music at a time: a new one ends the last.
/// Without a sound device, or when a file is missing, nothing plays and the channel is None.
/// Effects stay loaded within a bound, so that those of an episode left go in time.
class MixerAudio : public Audio {
 public:
  /// Effects lie in the folder's sound/, and music files are named from the folder.
  explicit MixerAudio(std::filesystem::path folder, std::size_t effect_bytes = kEffectBytes);
  ~MixerAudio() override;

  Channel playEffect(std::string_view id, double volume) override;
  bool hasMusic(std::string_view file) const override;
  Channel playMusic(std::string_view file, int loops, double volume) override;
  void setVolume(Channel channel, double volume) override;
  void stop(Channel channel) override;
  void stopAll() override;

  std::size_t loadedEffectBytes() const { return loaded_bytes_; }

 private:
  static constexpr int kVoices = 32;
  /// About three episodes' worth.
  static constexpr std::size_t kEffectBytes = 4 << 20;

  struct Effect {
    SdlPtr<Mix_Chunk, Mix_FreeChunk> chunk;
    std::uint64_t last_played = 0;
  };

  /// Starts SDL's sound, without the noise that ALSA makes on a machine with no sound card.
  static SdlSubsystem startSound();
  Mix_Chunk* effect(std::string_view id);
  /// Frees the effects played longest ago, but for those still playing, until within the bound.
  void unloadStalest();
  Channel nextChannel() { return Channel{++channel_count_}; }

  std::filesystem::path folder_;
  SdlSubsystem subsystem_ = startSound();
  bool open_ = false;
  std::size_t effect_bytes_;
  std::map<std::string, Effect, std::less<>> effects_;
  std::size_t loaded_bytes_ = 0;
  std::uint64_t effect_clock_ = 0;
  SdlPtr<Mix_Music, Mix_FreeMusic> music_;

  std::uint64_t channel_count_ = 0;
  std::array<Channel, kVoices> voices_{};  ///< What each of the mixer's voices last played.
  Channel music_channel_ = Channel::None;
};

}  // namespace mirabont
