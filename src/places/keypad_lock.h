#pragma once

#include "places/lock.h"

namespace mirabont {

/// Keys that type into a display, and an OK key. A key on a full display empties it.
/// Letters fill the display from the left, each place on the frame labelled with its letter; digits
/// fill it from the right, on frame digit + 1. A blank place shows "none".
class KeypadLock : public EntryLock {
 public:
  /// The defaults are those of a keypad of digits.
  struct Spec {
    std::string name;
    std::string view;
    std::string keys = "num_#_btn";  ///< With "?" for letters.
    std::string places = "d#_mc";
    std::string clear = "num_clear_btn";
    std::string ok = "num_ok_btn";
    std::string key_sound = "se_input_key";
    std::string clear_sound = "se_input_clear";
    std::string right_sound = "se_unlock02";
    Action opened;
  };

  KeypadLock(Scene& scene, Spec spec)
      : EntryLock(scene, spec.name, spec.view, {spec.keys, spec.clear, spec.ok}),
        spec(std::move(spec)) {}

  ViewRule withDisplay(const ViewRule& look) const override;
  void tap(std::string_view target) override;

  const Spec spec;

 private:
  FrameRef frameOfPlace(int place) const;
};

}  // namespace mirabont
