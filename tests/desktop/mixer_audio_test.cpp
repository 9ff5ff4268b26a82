/*
 * Plays real effects and music through the mixer on SDL's dummy driver, and asks SDL_mixer itself
 * what is playing and how loud. The tests cover handles that outlive their sound, the bound on
 * loaded effects, and a start without a usable device. The driver is chosen by an environment
 * variable that stays set for the whole process, so each test sets its own before it makes a
 * MixerAudio.
 */
#include "desktop/mixer_audio.h"

#include <gtest/gtest.h>

namespace mirabont {
namespace {

constexpr char kMusic[] = "music/BGM_play01.mp3";

TEST(MixerAudio, EachChannelAnswersOnlyForItsOwnPlaying) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(BAKED_DATA_DIR);
  const Channel ended = audio.playEffect("se_fire02", 1);
  audio.stop(ended);
  const Channel fire = audio.playEffect("se_fire02", 0.5);
  // The new effect may have taken over the mixer channel of the ended one. The old handle must
  // then neither stop it nor mute it.
  audio.stop(ended);
  audio.setVolume(ended, 0);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

  const Channel replaced = audio.playMusic(kMusic, 1, 1);
  const Channel music = audio.playMusic(kMusic, 9999, 1);
  // The second playMusic took the place of the first, so the first handle must no longer stop the
  // music.
  audio.stop(replaced);
  audio.stop(fire);
  audio.setVolume(music, 0.25);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);

  audio.playEffect("se_fire02", 1);
  audio.stopAll();
  EXPECT_FALSE(Mix_Playing(-1) || Mix_PlayingMusic());
  EXPECT_EQ(audio.playEffect("se_missing", 1), Channel::None);
}

TEST(MixerAudio, UnloadsTheEffectsPlayedLongestAgoButNotThosePlaying) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The size of this effect alone, measured without a small bound, is the yardstick for the checks
  // below.
  std::size_t drawer = 0;
  {
    MixerAudio unbounded(BAKED_DATA_DIR);
    unbounded.playEffect("se_drawer01", 1);
    drawer = unbounded.loadedEffectBytes();
  }
  // With a bound of one byte any loaded effect is too much, so whatever does not play is dropped
  // when another is loaded.
  MixerAudio audio(BAKED_DATA_DIR, /*effect_bytes=*/1);
  audio.playEffect("se_fire02", 1);
  audio.playEffect("se_door01", 1);
  EXPECT_EQ(Mix_Playing(-1), 2) << "a playing effect stays";
  audio.stopAll();
  audio.playEffect("se_drawer01", 1);
  EXPECT_EQ(audio.loadedEffectBytes(), drawer);
  EXPECT_NE(audio.playEffect("se_fire02", 1), Channel::None) << "an unloaded effect loads again";
  // The drawer effect is still playing and cannot be dropped, so both are counted.
  EXPECT_GT(audio.loadedEffectBytes(), drawer);
  audio.stopAll();
}

TEST(MixerAudio, IsSilentWithoutASoundDevice) {
  SDL_setenv("SDL_AUDIODRIVER", "none", 1);
  MixerAudio audio(BAKED_DATA_DIR);
  // Music is still found by name; just playing it yields Channel::None.
  EXPECT_TRUE(audio.hasMusic(kMusic));
  EXPECT_EQ(audio.playEffect("se_fire02", 1), Channel::None);
  EXPECT_EQ(audio.playMusic(kMusic, 1, 1), Channel::None);
  audio.stopAll();
}

TEST(MixerAudio, SaysNothingWhenTheSoundCardIsMissing) {
  SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
  SDL_setenv("ALSA_CARD", "mirabont-no-such-card", 1);
  // The capture starts before the object is made and is read after it is gone, so it covers both
  // opening and closing.
  testing::internal::CaptureStderr();
  { MixerAudio audio(BAKED_DATA_DIR); }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace mirabont
