#include "desktop/mixer_audio.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>

namespace mirabont {
namespace {

/// The rate that the sound is baked at. At any other, looped music would have a gap.
constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;

int mixerVolume(double volume) {
  return std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME);
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// ALSA's library writes every failure to stderr, so a machine without a sound card would get a
/// screenful as SDL looks for a device. SDL tells us of the failure itself, and the game goes on in
/// silence. The handler is set once, before any of SDL's threads can use the library.
void quietenAlsa() {
  [[maybe_unused]] static const bool quiet = [] {
    // Kept open: unloading the library would take the handler with it.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return false;
    using Handler = decltype(&ignoreAlsaError);
    const auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    return set && set(ignoreAlsaError) == 0;
  }();
}

}  // namespace

SdlSubsystem MixerAudio::startSound() {
  quietenAlsa();
  return SdlSubsystem(SDL_INIT_AUDIO);
}

MixerAudio::MixerAudio(std::filesystem::path folder, std::size_t effect_bytes)
    : folder_(std::move(folder)), effect_bytes_(effect_bytes) {
  open_ = subsystem_.running() && Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferSamples,
                                                      nullptr, /*allowed_changes=*/0) == 0;
  if (open_) Mix_AllocateChannels(kVoices);
}

MixerAudio::~MixerAudio() {
  music_.reset();
  effects_.clear();
  if (open_) Mix_CloseAudio();
  Mix_Quit();
}

Mix_Chunk* MixerAudio::effect(std::string_view id) {
  const auto [entry, added] = effects_.try_emplace(std::string(id));
  entry->second.last_played = ++effect_clock_;
  if (added) {
    entry->second.chunk.reset(Mix_LoadWAV((folder_ / "sound" / (entry->first + ".wav")).c_str()));
    if (entry->second.chunk) loaded_bytes_ += entry->second.chunk->alen;
    unloadStalest();
  }
  return entry->second.chunk.get();
}

void MixerAudio::unloadStalest() {
  const auto playing = [](const Mix_Chunk* chunk) {
    for (int voice = 0; voice < kVoices; ++voice) {
      if (Mix_Playing(voice) && Mix_GetChunk(voice) == chunk) return true;
    }
    return false;
  };
  while (loaded_bytes_ > effect_bytes_) {
    auto stalest = effects_.end();
    for (auto entry = effects_.begin(); entry != effects_.end(); ++entry) {
      if (entry->second.last_played == effect_clock_ || playing(entry->second.chunk.get())) {
        continue;
      }
      if (stalest == effects_.end() || entry->second.last_played < stalest->second.last_played) {
        stalest = entry;
      }
    }
    if (stalest == effects_.end()) return;
    if (stalest->second.chunk) loaded_bytes_ -= stalest->second.chunk->alen;
    effects_.erase(stalest);
  }
}

Channel MixerAudio::playEffect(std::string_view id, double volume) {
  Mix_Chunk* chunk = open_ ? effect(id) : nullptr;
  const int voice = chunk ? Mix_GroupAvailable(-1) : -1;
  if (voice < 0) return Channel::None;
  // The volume comes first, or a muted effect would be heard for an instant.
  Mix_Volume(voice, mixerVolume(volume));
  Mix_PlayChannel(voice, chunk, 0);
  return voices_[voice] = nextChannel();
}

bool MixerAudio::hasMusic(std::string_view file) const {
  std::error_code ignored;
  return std::filesystem::is_regular_file(folder_ / file, ignored);
}

Channel MixerAudio::playMusic(std::string_view file, int loops, double volume) {
  if (!open_) return Channel::None;
  stop(music_channel_);
  music_.reset(Mix_LoadMUS((folder_ / file).c_str()));
  Mix_VolumeMusic(mixerVolume(volume));
  const bool started = music_ && Mix_PlayMusic(music_.get(), loops) == 0;
  return music_channel_ = started ? nextChannel() : Channel::None;
}

void MixerAudio::setVolume(Channel channel, double volume) {
  if (channel == Channel::None) return;
  if (channel == music_channel_) Mix_VolumeMusic(mixerVolume(volume));
  for (int voice = 0; voice < kVoices; ++voice) {
    if (voices_[voice] == channel) Mix_Volume(voice, mixerVolume(volume));
  }
}

void MixerAudio::stop(Channel channel) {
  if (channel == Channel::None) return;
  if (channel == music_channel_) Mix_HaltMusic();
  for (int voice = 0; voice < kVoices; ++voice) {
    if (voices_[voice] == channel) Mix_HaltChannel(voice);
  }
}

void MixerAudio::stopAll() {
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
}

}  // namespace mirabont
