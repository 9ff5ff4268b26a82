// Measures the baked effects and music as the game's mixer decodes them.

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <latch>
#include <memory>
#include <numeric>
#include <set>
#include <span>
#include <stdexcept>
#include <vector>

namespace mirabont {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::Le;

/// Left and right samples in turn.
using Samples = std::vector<std::int16_t>;
using Stretch = std::span<const std::int16_t>;

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// Counts the samples of both channels. The fraction is cut off before doubling, so the result is
// even and a stretch cut by it begins on a left sample: 0.005 s is 220.5 frames, hence 220 frames
// and 440 samples.
constexpr std::size_t samplesIn(double seconds) {
  return static_cast<std::size_t>(seconds * kRate) * kChannels;
}

double secondsOf(Stretch sound) { return static_cast<double>(sound.size()) / samplesIn(1); }

// Full scale is 0, half of it (16384) is about -6, and silence gives minus infinity, which
// recordLooping relies on.
double decibels(double amplitude) { return 20 * std::log10(amplitude / 32768); }

double peakLevel(Stretch sound) {
  const auto [low, high] = std::ranges::minmax(sound);
  // Negating happens in int, so the lowest sample, -32768, becomes 32768 without overflow.
  return decibels(std::max<int>(-low, high));
}

double meanLevel(Stretch sound) {
  // The 0.0 makes the sum a double; in an int, a few loud samples would overflow it.
  const double energy = std::inner_product(sound.begin(), sound.end(), sound.begin(), 0.0);
  return decibels(std::sqrt(energy / static_cast<double>(sound.size())));
}

/// The mean level of each half-overlapping window of that many seconds.
std::vector<double> levels(Stretch sound, double seconds) {
  std::vector<double> result;
  // A 5 s sound in 2 s windows gives four, starting at 0, 1, 2 and 3 s. A rest shorter than a
  // window is left out, and a sound shorter than one gives an empty list.
  for (; sound.size() >= samplesIn(seconds); sound = sound.subspan(samplesIn(seconds / 2))) {
    result.push_back(meanLevel(sound.first(samplesIn(seconds))));
  }
  return result;
}

/// The sharpest bend in the wave, which is what the ear takes for a click.
int sharpestBend(Stretch sound) {
  int sharpest = 0;
  for (std::size_t i = 2 * kChannels; i < sound.size(); ++i) {
    // Compares neighbours of the same channel, which lie kChannels apart. An even slope such as
    // 10, 20, 30 gives 0, and a sudden step such as 0, 0, 100 gives 100.
    const int bend = sound[i] - 2 * sound[i - kChannels] + sound[i - 2 * kChannels];
    sharpest = std::max(sharpest, std::abs(bend));
  }
  return sharpest;
}

auto between(double low, double high) { return AllOf(Ge(low), Le(high)); }

template <typename Resource>
auto own(Resource* resource, void (*release)(Resource*)) {
  // SDL_mixer reports a failed load as null, and throwing here ends the test with its reason.
  if (resource == nullptr) throw std::runtime_error(Mix_GetError());
  return std::unique_ptr<Resource, decltype(release)>(resource, release);
}

/// Opens the mixer on a device that plays into nothing, as fast as it can.
class BakedSound : public testing::Test {
 protected:
  void SetUp() override {
    // The variables must be set before the device is opened, as SDL reads them then.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    // The last 0 allows no change of format, so the samples really are 16-bit stereo at kRate, as
    // the rest of the code takes them to be.
    ASSERT_EQ(Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0), 0)
        << Mix_GetError();
  }

  void TearDown() override {
    Mix_CloseAudio();
    SDL_Quit();
  }

  static Samples decode(const std::filesystem::path& file) {
    // Mix_LoadWAV converts to the format of the open device. alen counts bytes, and the samples
    // are copied out before the chunk is freed.
    const auto chunk = own(Mix_LoadWAV(file.c_str()), Mix_FreeChunk);
    const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    return {first, first + chunk->alen / sizeof *first};
  }

  /// What the mixer puts out when it repeats the music, from the first block that is not silent.
  static Samples recordLooping(const std::filesystem::path& file, std::size_t count) {
    struct Recording {
      std::size_t wanted;
      Samples samples;
      std::latch done{1};
    } recording{count};
    const auto record = [](void* context, Uint8* bytes, int size) {
      auto& [wanted, samples, done] = *static_cast<Recording*>(context);
      const Stretch block(reinterpret_cast<std::int16_t*>(bytes), size / sizeof(std::int16_t));
      // Runs on the audio thread. Silent blocks are skipped only until the first sound, and once
      // enough is held nothing more is added, so the latch is counted down just once.
      if (samples.size() >= wanted || (samples.empty() && std::isinf(peakLevel(block)))) return;
      samples.insert(samples.end(), block.begin(), block.end());
      if (samples.size() >= wanted) done.count_down();
    };
    const auto music = own(Mix_LoadMUS(file.c_str()), Mix_FreeMusic);
    Mix_SetPostMix(record, &recording);
    // Waits only if playing began, since otherwise the latch might never open; the caller then
    // finds too few samples.
    if (Mix_PlayMusic(music.get(), -1) == 0) recording.done.wait();
    // The callback points at a local, so it is taken off before the samples are moved out and the
    // local goes.
    Mix_SetPostMix(nullptr, nullptr);
    return std::move(recording.samples);
  }

  const std::filesystem::path data = BAKED_DATA_DIR;
};

TEST_F(BakedSound, EffectsAreAllThereDistinctAndEven) {
  std::set<Samples> distinct;
  for (const auto& file : std::filesystem::directory_iterator(data / "sound")) {
    SCOPED_TRACE(file.path());
    const Samples effect = decode(file.path());
    // Ends the test here for a short effect, because the stretches cut below need at least 0.1 s.
    ASSERT_THAT(secondsOf(effect), between(0.1, 5));
    EXPECT_LE(peakLevel(effect), -1);
    EXPECT_THAT(std::ranges::max(levels(effect, 0.05)), between(-29, -14));
    EXPECT_GE(peakLevel(Stretch(effect).first(samplesIn(0.1))), -50) << "starts late";
    EXPECT_LE(peakLevel(Stretch(effect).last(samplesIn(0.002))), -60) << "is cut off";
    // Two files with the same sound count as one, so a copy makes the total fall short just as a
    // missing file does.
    distinct.insert(effect);
  }
  EXPECT_EQ(distinct.size(), 51U);
}

class BakedMusic : public BakedSound, public testing::WithParamInterface<int> {
 protected:
  std::filesystem::path file(std::string_view kind) const {
    // The number is padded to two digits: "play" with 1 gives music/BGM_play01.mp3.
    return data / fmt::format("music/BGM_{}{:02}.mp3", kind, GetParam());
  }
};

TEST_P(BakedMusic, TuneIsLongQuietAndLoopsWithoutASeam) {
  const Samples tune = decode(file("play"));
  ASSERT_GE(secondsOf(tune), 60);
  EXPECT_LE(peakLevel(tune), -1);
  EXPECT_THAT(meanLevel(tune), between(-27, -25));
  EXPECT_THAT(levels(tune, 2), testing::Each(between(-38, -18)));

  // Asks for a second more than the tune lasts, so that the recording runs on into the repeat.
  const Samples played = recordLooping(file("play"), tune.size() + samplesIn(1));
  ASSERT_GE(played.size(), tune.size() + samplesIn(1));
  const auto aroundSeam = [&](double seconds) {
    // The seam lies at tune.size(), and the stretch reaches equally far to both sides of it.
    return Stretch(played).subspan(tune.size() - samplesIn(seconds), 2 * samplesIn(seconds));
  };
  const Stretch repeat = aroundSeam(1).last(samplesIn(1));
  EXPECT_TRUE(std::ranges::equal(repeat, Stretch(tune).first(repeat.size()), [](int a, int b) {
    return std::abs(a - b) <= 1;
  })) << "the repeat does not start on the sample after the end";
  EXPECT_GE(std::ranges::min(levels(aroundSeam(0.1), 0.005)), -55) << "gap";
  // The yardstick is the sharpest bend in the music on either side, leaving out about a
  // millisecond next to the seam, so a click cannot raise its own limit.
  const int ordinary = std::max(sharpestBend(aroundSeam(0.1).first(samplesIn(0.099))),
                                sharpestBend(aroundSeam(0.1).last(samplesIn(0.099))));
  EXPECT_LE(sharpestBend(aroundSeam(0.001)), ordinary) << "click";
}

TEST_P(BakedMusic, EndingIsShortFullerAndDiesAway) {
  const Samples ending = decode(file("ending"));
  ASSERT_THAT(secondsOf(ending), between(15, 30));
  EXPECT_LE(peakLevel(ending), -1);
  // This range lies wholly above the tune's -27 to -25, so an ending is at least 1 dB louder on
  // average.
  EXPECT_THAT(meanLevel(ending), between(-24, -22));
  EXPECT_LE(peakLevel(Stretch(ending).last(samplesIn(0.05))), -60);
}

// Range leaves out its end, so the episodes run from 1 to 6.
INSTANTIATE_TEST_SUITE_P(Episode, BakedMusic, testing::Range(1, 7),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace mirabont
