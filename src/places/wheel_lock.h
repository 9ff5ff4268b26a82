#pragma once

#include "places/lock.h"

namespace mirabont {

/// Each tap steps one position to its next value, and from the last to the first. That is wheels,
/// digit wheels, colour wheels, toggle panels and the device with two answers.
class WheelLock : public Lock {
 public:
  struct Spec {
    std::string name;
    std::string view;
    std::string wheels = name + "_#_btn";
    std::string faces = name + "_#_mc";
    ViewRule face = wheelFace(name);
    /// Empty for a device with two answers, which is heard to open as soon as one of them is set.
    std::string ok = name + "_ok_btn";
    std::string wrap_sound;  ///< When a wheel comes round to its first value.
    std::string right_sound = "se_unlock01";
    std::string wrong_sound = "se_button01";
    bool still_once_solved = false;  ///< For wheels that stay within reach afterwards.
    Action opened;
  };

  WheelLock(Scene& scene, Spec spec)
      : Lock(scene, spec.name, spec.view, {spec.wheels, spec.ok}), spec(std::move(spec)) {}

  ViewRule withDisplay(const ViewRule& look) const override {
    return look.with(spec.faces, spec.face);
  }
  void tap(std::string_view target) override;

  const Spec spec;
};

}  // namespace mirabont
