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
class MixerAudio : public Audio {
 public:
  /// Effects lie in the folder's sound/, and music files are named from the folder.
  explicit MixerAudio(std::filesystem::path folder);
  ~MixerAudio() override;

  Channel playEffect(std::string_view id, double volume) override;
  bool hasMusic(std::string_view file) const override;
  Channel playMusic(std::string_view file, int loops, double volume) override;
  void setVolume(Channel channel, double volume) override;
  void stop(Channel channel) override;
  void stopAll() override;

 private:
  static constexpr int kVoices = 32;

  /// Starts SDL's sound, without the noise that ALSA makes on a machine with no sound card.
  static SdlSubsystem startSound();
  Mix_Chunk* effect(std::string_view id);
  Channel nextChannel() { return Channel{++channel_count_}; }

  std::filesystem::path folder_;
  SdlSubsystem subsystem_ = startSound();
  bool open_ = false;
  std::map<std::string, SdlPtr<Mix_Chunk, Mix_FreeChunk>, std::less<>> effects_;
  SdlPtr<Mix_Music, Mix_FreeMusic> music_;

  std::uint64_t channel_count_ = 0;
  std::array<Channel, kVoices> voices_{};  ///< What each of the mixer's voices last played.
  Channel music_channel_ = Channel::None;
};

}  // namespace mirabont
