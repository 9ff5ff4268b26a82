#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirabont {

/// A lock's answer, setting or entry. A letter is kept as its character code.
using Code = std::vector<int>;

inline Code letters(std::string_view text) { return {text.begin(), text.end()}; }

/// The values that stay on a lock while the player comes and goes.
struct Setting {
  int min = 0;
  int max = 0;
  int start = min;
  std::string suffix = "_input_array";  ///< Follows the lock's name in the save record.
};

struct LockData {
  std::string name;
  Code pass_array;
  /// None where the scene holds the input, and forgets it when the player leaves.
  std::optional<Setting> setting;
  /// A device with two answers is never solved: each opens its own side while it is set.
  Code second_pass_array;

  std::string flagKey() const { return name + "_pass_lock"; }
  std::string settingKey() const { return name + setting->suffix; }
};

/// All the play state that an episode has, declared once.
struct EpisodeData {
  int ROOMS_MAX = 1;
  /// For each inventory slot, the items that take it one after another.
  std::vector<std::vector<std::string>> slots;
  std::vector<LockData> locks;
  /// Events that are remembered, beside the solving of locks.
  std::vector<std::string> flags;
};

}  // namespace mirabont
