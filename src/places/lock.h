#pragma once

#include <string>
#include <vector>

#include "places/scene.h"

namespace mirabont {

/// The controls of a lock in one view of a scene. Each kind has a Spec that starts with the lock's
/// `name` in the episode's data and its `view`, and ends with `opened`: what the scene does on
/// success, after the flag is set and before the sound and the save. The names of the controls
/// default to the usual ones, and are patterns as for matchName().
class Lock {
 public:
  virtual ~Lock() = default;

  const std::string& name() const { return name_; }
  const std::string& view() const { return view_; }
  bool isControl(std::string_view target) const;

  /// The view has been entered.
  virtual void reset() {}
  /// The view's look, with the rules of the lock's display added.
  virtual ViewRule withDisplay(const ViewRule& look) const = 0;

  /// A tap on one of its controls.
  virtual void tap(std::string_view target) = 0;
  /// A press on anything in the view, and its end.
  virtual void press(std::string_view /*target*/) {}
  virtual void release() {}

 protected:
  Lock(Scene& scene, std::string name, std::string view, std::vector<std::string> controls);

  const LockData& data() const { return scene_.state().lock(name_); }
  /// The input of a lock that keeps its setting in the play state.
  Code& setting() const { return scene_.state().setting(name_); }
  /// The entry of the setting that a control's number stands for.
  int& position(int number) const;

  void play(std::string_view sound) const { scene_.body().soundPlaySet(sound); }
  void save() const { scene_.body().refreshDataCheck(); }
  void succeed(const Action& opened, std::string_view sound = "se_unlock01") const;
  /// The OK button of a lock that keeps its setting: a wrong one stays as it is.
  void checkSetting(const Action& opened, std::string_view right_sound = "se_unlock01",
                    std::string_view wrong_sound = "se_button01") const;

  Scene& scene_;

 private:
  std::string name_;
  std::string view_;
  std::vector<std::string> controls_;
};

/// A lock whose input is entered anew at each visit, and is never saved.
class EntryLock : public Lock {
 public:
  void reset() override { entry_.clear(); }

 protected:
  using Lock::Lock;

  bool full() const { return entry_.size() >= data().pass_array.size(); }
  /// Empties the entry, with a sound.
  void reject(std::string_view sound = "se_button01");
  void checkEntry(const Action& opened, std::string_view right_sound = "se_unlock01",
                  std::string_view wrong_sound = "se_button01");

  Code entry_;
};

}  // namespace mirabont
