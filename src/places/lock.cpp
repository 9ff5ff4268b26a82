/*
 * Holds what the locks have in common: telling their controls, reaching the setting and judging an
 * answer. Both checks send a right answer to succeed(); a wrong setting stays, but a wrong entry
 * is emptied.
 */
#include "places/lock.h"

#include "platform/instance_name.h"

namespace mirabont {

Lock::Lock(Scene& scene, std::string name, std::string view, std::vector<std::string> controls)
    : scene_(scene),
      name_(std::move(name)),
      view_(std::move(view)),
      controls_(std::move(controls)) {
  // An empty pattern stands for a control the lock does not have, such as the OK button of a
  // HolderLock that compares by itself.
  std::erase(controls_, "");
}

bool Lock::isControl(std::string_view target) const {
  return std::ranges::any_of(
      controls_, [target](const auto& pattern) { return matchName(pattern, target).has_value(); });
}

int& Lock::position(int number) const {
  // Numbers count from 1: in {2, 8, 5}, number 2 is the 8, and 0 or 4 is a breach.
  if (number < 1 || number > std::ssize(setting())) scene_.breach(name_ + " has no such position");
  return setting()[number - 1];
}

void Lock::succeed(const Action& opened, std::string_view sound) const {
  // The flag comes first so that the action finds the lock solved, and the save last so that it
  // takes in what the action changed.
  scene_.state().setFlag(data().flagKey());
  if (opened) opened();
  play(sound);
  save();
}

void Lock::checkSetting(const Action& opened, std::string_view right_sound,
                        std::string_view wrong_sound) const {
  setting() == data().pass_array ? succeed(opened, right_sound) : play(wrong_sound);
}

void EntryLock::reject(std::string_view sound) {
  entry_.clear();
  play(sound);
}

void EntryLock::checkEntry(const Action& opened, std::string_view right_sound,
                           std::string_view wrong_sound) {
  entry_ == data().pass_array ? succeed(opened, right_sound) : reject(wrong_sound);
}

}  // namespace mirabont
