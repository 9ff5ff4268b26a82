#pragma once

#include <array>
#include <compare>
#include <map>
#include <string>
#include <string_view>

#include "engine/episode_data.h"

namespace mirabont {

inline constexpr int ITEM_MAX = 5;  ///< Key items in an episode.
inline constexpr char kEscapeKey[] = "escape_key";

// Item states. Some scenes use 3 and 4 for later stages of an item; those count as used.
inline constexpr int kHeld = 1;
inline constexpr int kUsed = 2;

/// How far a game has got. A plain value: every picture is drawn from it, and it is what is saved.
/// Naming an item, a slot, a key item, a lock or a flag that the episode does not declare throws
/// ContractError.
struct PlayState {
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;

  /// A new game. The episode must outlive the state.
  explicit PlayState(const EpisodeData& episode);
  auto operator<=>(const PlayState&) const = default;

  /// 0 for an item that has not been found.
  int itemState(std::string_view item) const;
  bool checkerGetItem(std::string_view item) const { return itemState(item) > 0; }
  bool checkerUsedItem(std::string_view item) const { return itemState(item) >= kUsed; }
  /// Whether the item is held, and is what the selected slot shows.
  bool checkerUsingItem(std::string_view item) const;
  bool checkerGetKeyitem(int k) const;
  bool checkerAllKeyitemGet() const;
  /// What a slot (from 1) shows: the last of its items that was got, or else its first.
  const std::string& menuItem(int slot) const;

  const LockData& lock(std::string_view name) const;
  bool flag(std::string_view key) const;
  void setFlag(std::string_view key);
  bool solved(std::string_view lock_name) const { return flag(lock(lock_name).flagKey()); }
  const Code& setting(std::string_view lock_name) const;
  Code& setting(std::string_view lock_name);

  const EpisodeData* episode;
  Table<int> item_array;
  std::array<int, ITEM_MAX> keyitem_array{};
  Table<bool> flags;     ///< Solved locks and plain flags, by their keys in the save record.
  Table<Code> settings;  ///< By their keys in the save record.
  int now_room_number = 1;
  int use_item_num = 0;  ///< The selected slot, or 0. Never saved.
};

}  // namespace mirabont
