/*
 * Holds the progress of one game and answers questions about it. The constructor enters the
 * episode's items, flags and lock settings with their starting values. The lookups here throw
 * ContractError for a name or number they do not know, so a misspelt name shows up at once.
 */
#include "engine/play_state.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/clip.h"

namespace mirabont {
namespace {

// Uses find(), not operator[], so that an unknown key throws instead of adding an entry. The
// deduced types serve const and mutable tables alike.
auto& declared(auto& table, std::string_view key) {
  const auto found = table.find(key);
  if (found == table.end()) throw ContractError(fmt::format("the episode has no {}", key));
  return found->second;
}

std::string settingKeyOf(const LockData& lock) {
  if (!lock.setting) throw ContractError(fmt::format("the lock {} keeps no setting", lock.name));
  return lock.settingKey();
}

}  // namespace

// Keeps a pointer to the episode, not a copy, so the episode must outlive the state.
PlayState::PlayState(const EpisodeData& episode) : episode(&episode) {
  for (const auto& group : episode.slots) {
    for (const auto& item : group) item_array[item] = 0;
  }
  for (const auto& key : episode.flags) flags[key] = false;
  for (const LockData& lock : episode.locks) {
    // A lock with two answers gets no flag here, so flag() and setFlag() throw for its key.
    if (lock.second_pass_array.empty()) flags[lock.flagKey()] = false;
    // One start value for each place of the answer: three places starting at 0 give 0, 0, 0.
    if (lock.setting)
      settings[lock.settingKey()].assign(lock.pass_array.size(), lock.setting->start);
  }
}

int PlayState::itemState(std::string_view item) const {
  const auto found = item_array.find(item);
  if (found == item_array.end())
    throw ContractError(fmt::format("the episode has no item {}", item));
  return found->second;
}

bool PlayState::checkerUsingItem(std::string_view item) const {
  // Zero means no selection and is ruled out first, because menuItem(0) throws.
  return use_item_num != 0 && menuItem(use_item_num) == item && itemState(item) == kHeld;
}

bool PlayState::checkerGetKeyitem(int k) const {
  if (k < 1 || k > ITEM_MAX) throw ContractError(fmt::format("the episode has no key item {}", k));
  return keyitem_array[static_cast<std::size_t>(k - 1)] == 1;
}

bool PlayState::checkerAllKeyitemGet() const {
  return std::ranges::count(keyitem_array, 1) == ITEM_MAX;
}

const std::string& PlayState::menuItem(int slot) const {
  if (slot < 1 || static_cast<std::size_t>(slot) > episode->slots.size()) {
    throw ContractError(fmt::format("the episode has no inventory slot {}", slot));
  }
  const auto& group = episode->slots[static_cast<std::size_t>(slot - 1)];
  // Searched from the back, so the found item that is listed last wins: with "a" and "b" both
  // found, the slot holds "b". With none found the first item stands in, so a group must not be
  // empty.
  const auto last = std::find_if(group.rbegin(), group.rend(),
                                 [this](const auto& item) { return checkerGetItem(item); });
  return last == group.rend() ? group.front() : *last;
}

const LockData& PlayState::lock(std::string_view name) const {
  const auto found = std::ranges::find(episode->locks, name, &LockData::name);
  if (found != episode->locks.end()) return *found;
  throw ContractError(fmt::format("the episode has no lock {}", name));
}

bool PlayState::flag(std::string_view key) const { return declared(flags, key); }

void PlayState::setFlag(std::string_view key) { declared(flags, key) = true; }

const Code& PlayState::setting(std::string_view lock_name) const {
  return declared(settings, settingKeyOf(lock(lock_name)));
}

// The reference leads into the state itself; saveDataReadCheck() restores a setting by writing
// through it.
Code& PlayState::setting(std::string_view lock_name) {
  return declared(settings, settingKeyOf(lock(lock_name)));
}

}  // namespace mirabont
