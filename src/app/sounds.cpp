#include "app/sounds.h"

#include <fmt/core.h>

namespace mirabont {
namespace {

constexpr int kEndlessLoops = 9999;

}  // namespace

void Sounds::soundPlaySet(const std::string& id) {
  soundStopSet(id);
  ch_sound_effect_obj[id] = audio_.playEffect(id, sound_transform);
}

void Sounds::soundStopSet(const std::string& id) {
  const auto playing = ch_sound_effect_obj.find(id);
  if (playing != ch_sound_effect_obj.end()) audio_.stop(playing->second);
}

void Sounds::soundVolumeSet() {
  const bool muted = store_.globals().get<bool>("sound_mute");
  sound_transform = muted ? 0 : sound_basic_volume;
  if (!muted) return;
  for (const auto& [id, channel] : ch_sound_effect_obj) audio_.stop(channel);
}

void Sounds::musicDataLoadSet(int episode) {
  bgm_play = fmt::format("music/BGM_play{:02}.mp3", episode);
  bgm_ending = fmt::format("music/BGM_ending{:02}.mp3", episode);
  if (episode != 1 && !(audio_.hasMusic(bgm_play) && audio_.hasMusic(bgm_ending)))
    musicDataLoadSet(1);
}

void Sounds::startMusic(const std::string& file, int loops) {
  audio_.stop(ch_music_effect);
  ch_music_effect = audio_.playMusic(file, loops, music_transform);
}

void Sounds::musicPlaySet() {
  music_play_flag = true;
  startMusic(bgm_play, kEndlessLoops);
}

void Sounds::musicStopSet() {
  audio_.stop(ch_music_effect);
  music_play_flag = false;
}

void Sounds::musicEndingPlaySet() { startMusic(bgm_ending, 1); }

void Sounds::musicVolumeSet() {
  setMusicVolume(store_.globals().get<bool>("music_mute") ? 0 : sound_basic_volume);
}

void Sounds::setMusicVolume(double volume) {
  music_transform = volume;
  audio_.setVolume(ch_music_effect, volume);
}

void Sounds::resume() {
  if (music_play_flag) musicPlaySet();
}

}  // namespace mirabont
