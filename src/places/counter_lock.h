#pragma once

#include "places/lock.h"

namespace mirabont {

/// Columns that each hold a count, with a button to put one in and a button to take one out.
class CounterLock : public Lock {
 public:
  struct Spec {
    std::string name;
    std::string view;
    std::string in = "in_#_btn";
    std::string out = "out_#_btn";
    std::string faces = name + "_#_mc";
    std::string ok = name + "_ok_btn";
    std::string in_sound = "se_paint01";
    std::string out_sound = "se_drop01";
    Action opened;
  };

  CounterLock(Scene& scene, Spec spec)
      : Lock(scene, spec.name, spec.view, {spec.in, spec.out, spec.ok}), spec(std::move(spec)) {}

  ViewRule withDisplay(const ViewRule& look) const override {
    return look.with(spec.faces, wheelFace(name()));
  }
  void tap(std::string_view target) override;

  const Spec spec;
};

}  // namespace mirabont
