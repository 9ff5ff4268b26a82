#pragma once

#include <map>

#include "places/lock.h"

namespace mirabont {

/// A sequence of directions, counted on a lamp and compared only when it is complete.
class SequenceLock : public EntryLock {
 public:
  enum class Style {
    Tap,   ///< A direction counts at once.
    Hold,  ///< The device shows the direction while it is pressed; it counts on release.
    Run,   ///< The device plays a run from the direction's label; it counts at the end.
  };

  struct Spec {
    std::string name;
    std::string view;
    Style style = Style::Tap;
    std::string buttons = name + "_?_btn";
    std::string lamp = "lamp_mc";  ///< On frame 1 + the number of entries.
    std::string label_prefix;      ///< A direction's label is this and its letter or number.
    std::map<int, int> run_ends;   ///< The last frame of each direction's run.
    Action opened;
  };

  SequenceLock(Scene& scene, Spec spec);

  void reset() override;
  ViewRule withDisplay(const ViewRule& look) const override;
  void tap(std::string_view target) override;
  void press(std::string_view target) override;
  void release() override;

  const Spec spec;

 private:
  /// The label of the run for a direction.
  std::string label(int direction) const;
  void count();

  bool holding_ = false;
};

}  // namespace mirabont
