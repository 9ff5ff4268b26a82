/*
 * Turns a play state into a save record and back. Items are stored as texts such as "plate=1", key
 * items as a list of numbers, flags and lock settings under their own keys. Reading starts from a
 * new game and overwrites only what passes its checks.
 */
#include "engine/play_record.h"

#include <fmt/core.h>

#include <charconv>

namespace mirabont {
namespace {

using Texts = std::vector<std::string>;

/// Entries read "name=state", with a name and a whole number; others are left out. A name that the
/// episode does not know is kept, and saved again.
void restoreItems(PlayState& state, const Texts& entries) {
  for (const std::string& entry : entries) {
    const auto equals = entry.find('=');
    // "=2" has no name and is skipped. "a=b=2" splits at the first sign and fails below, since
    // "b=2" is no number.
    if (equals == entry.npos || equals == 0) continue;
    int value = 0;
    const char* end = entry.data() + entry.size();
    const auto [stop, error] = std::from_chars(entry.data() + equals + 1, end, value);
    // "2x" stops short of the end and is refused. Saved zeros are dropped too, which changes
    // nothing for declared items, as they start at 0.
    if (error == std::errc() && stop == end && value > 0) {
      state.item_array[entry.substr(0, equals)] = value;
    }
  }
}

void restoreSetting(Code& setting, const Setting& range, const Code& saved) {
  if (saved.size() != setting.size()) return;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    // Each value is judged alone: with a range of 0 to 9 and a start of 0, a saved 3, 12, 5
    // becomes 3, 0, 5.
    if (saved[i] >= range.min && saved[i] <= range.max) setting[i] = saved[i];
  }
}

}  // namespace

Record checkerSaveDataGet(const PlayState& state) {
  Texts items;
  for (const auto& [name, value] : state.item_array)
    items.push_back(fmt::format("{}={}", name, value));

  Record record;
  record.set("load_flag", true);
  record.set("now_room_number", state.now_room_number);
  record.set("item_array", std::move(items));
  record.set("keyitem_array", Code(state.keyitem_array.begin(), state.keyitem_array.end()));
  for (const auto& [key, value] : state.flags) record.set(key, value);
  for (const auto& [key, value] : state.settings) record.set(key, value);
  return record;
}

PlayState saveDataReadCheck(const EpisodeData& episode, const Record& slot) {
  PlayState state(episode);
  const int room = slot.get<int>("now_room_number");
  if (room >= 1 && room <= episode.ROOMS_MAX) state.now_room_number = room;

  restoreItems(state, slot.get<Texts>("item_array"));
  const Code keyitems = slot.get<Code>("keyitem_array");
  for (std::size_t i = 0; i < std::min(keyitems.size(), state.keyitem_array.size()); ++i) {
    state.keyitem_array[i] = keyitems[i] == 1;
  }
  // Goes through the declared flags only, so other keys in the record are ignored.
  for (auto& [key, value] : state.flags) value = slot.get<bool>(key);
  for (const LockData& lock : episode.locks) {
    if (!lock.setting) continue;
    restoreSetting(state.setting(lock.name), *lock.setting, slot.get<Code>(lock.settingKey()));
  }
  return state;
}

}  // namespace mirabont
