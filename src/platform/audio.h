#pragma once

#include <cstdint>
#include <string_view>

namespace mirabont {

/// One playing of a sound. It is never reused, so a channel that has ended is safe to address.
enum class Channel : std::uint64_t { None = 0 };

/// The mixer. Volumes run from 0 to 1.
class Audio {
 public:
  virtual ~Audio() = default;

  /// Plays an effect, such as "se_lock01", once.
  virtual Channel playEffect(std::string_view id, double volume) = 0;
  /// Whether a music file, such as "music/BGM_play01.mp3", is there to be streamed.
  virtual bool hasMusic(std::string_view file) const = 0;
  /// Streams a music file `loops` times over.
  virtual Channel playMusic(std::string_view file, int loops, double volume) = 0;
  virtual void setVolume(Channel channel, double volume) = 0;
  virtual void stop(Channel channel) = 0;
  virtual void stopAll() = 0;
};

}  // namespace mirabont
