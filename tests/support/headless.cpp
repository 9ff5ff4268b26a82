/*
 * Test doubles that record what the game does instead of doing it. Sounds stay in one growing
 * list, where stopping only marks them, so a test can still look at them afterwards.
 */
#include "support/headless.h"

#include <utility>

namespace mirabont {

// Setting the value it already has calls no handler.
void HeadlessDevice::setActive(bool active) {
  if (std::exchange(active_, active) != active && on_active_changed_) on_active_changed_(active);
}

Channel RecordingAudio::record(Sound sound) {
  // Numbers are never reused, so a later setVolume() or stop() finds one sound at most.
  sound.channel = Channel{++last_channel_};
  return sounds.emplace_back(std::move(sound)).channel;
}

Channel RecordingAudio::playEffect(std::string_view id, double volume) {
  untaken_effects_.emplace_back(id);
  return record({.name = std::string(id), .volume = volume});
}

Channel RecordingAudio::playMusic(std::string_view file, int loops, double volume) {
  // Missing music leaves no trace in `sounds`.
  if (!music_present) return Channel::None;
  return record({.name = std::string(file), .music = true, .volume = volume, .loops = loops});
}

void RecordingAudio::setVolume(Channel channel, double volume) {
  for (Sound& sound : sounds) {
    if (sound.channel == channel) sound.volume = volume;
  }
}

void RecordingAudio::stop(Channel channel) {
  for (Sound& sound : sounds) {
    if (sound.channel == channel) sound.stopped = true;
  }
}

void RecordingAudio::stopAll() {
  for (Sound& sound : sounds) sound.stopped = true;
}

std::vector<std::string> RecordingAudio::takeEffects() {
  return std::exchange(untaken_effects_, {});
}

std::vector<RecordingAudio::Sound> RecordingAudio::playingMusic() const {
  std::vector<Sound> playing;
  for (const Sound& sound : sounds) {
    if (sound.music && !sound.stopped) playing.push_back(sound);
  }
  return playing;
}

bool MemoryStore::flush() {
  ++flush_count;
  // A failed flush leaves the disk as it was, so reload() returns to the last one that succeeded.
  if (!failing) disk = data_;
  return !failing;
}

}  // namespace mirabont
