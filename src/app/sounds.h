#pragma once

#include <map>
#include <string>

#include "platform/audio.h"
#include "platform/store.h"

namespace mirabont {

/// The game's effects and music, and the two switches that mute them.
class Sounds {
 public:
  Sounds(Audio& audio, Store& store) : audio_(audio), store_(store) {}

  /// An effect never overlaps itself.
  void soundPlaySet(const std::string& id);
  void soundStopSet(const std::string& id);
  /// Applies the stored `sound_mute`.
  void soundVolumeSet();

  /// Prepares an episode's two pieces.
  void musicDataLoadSet(int episode);
  void musicPlaySet();
  void musicStopSet();
  void musicEndingPlaySet();
  /// Applies the stored `music_mute`.
  void musicVolumeSet();
  /// Silences the music, also any started meanwhile, until the next musicVolumeSet().
  void silenceMusic() { setMusicVolume(0); }

  void stopAll() { audio_.stopAll(); }
  /// Back from the background: the play music starts over if it was playing.
  void resume();

 private:
  static constexpr double sound_basic_volume = 0.8;

  void startMusic(const std::string& file, int loops);
  void setMusicVolume(double volume);

  Audio& audio_;
  Store& store_;
  std::string bgm_play;
  std::string bgm_ending;
  bool music_play_flag = false;
  double music_transform = sound_basic_volume;
  double sound_transform = sound_basic_volume;
  Channel ch_music_effect = Channel::None;
  std::map<std::string, Channel> ch_sound_effect_obj;
};

}  // namespace mirabont
