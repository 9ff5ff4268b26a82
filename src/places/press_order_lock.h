#pragma once

#include "places/lock.h"

namespace mirabont {

/// Buttons that light up and must be pressed in order, each at most once.
class PressOrderLock : public EntryLock {
 public:
  struct Spec {
    std::string name;
    std::string view;
    std::string buttons = name + "_#_btn";
    std::string lamps = name + "_#_mc";  ///< Opaque once pressed; they may be the buttons.
    /// Empty to compare as soon as enough are lit. With an OK button, one press too many starts
    /// over.
    std::string ok;
    Action opened;
  };

  PressOrderLock(Scene& scene, Spec spec)
      : EntryLock(scene, spec.name, spec.view, {spec.buttons, spec.ok}), spec(std::move(spec)) {}

  ViewRule withDisplay(const ViewRule& look) const override;
  void tap(std::string_view target) override;

  const Spec spec;

 private:
  bool lit(int button) const { return std::ranges::count(entry_, button) > 0; }
};

}  // namespace mirabont
