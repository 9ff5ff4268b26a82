#pragma once

#include "places/lock.h"

/// The locks that are worked with numbered items: item 1 is the first of `items`.
namespace mirabont {

/// A tap on a slot gives it the selected item's number. The items are spent only on success.
class SlotLock : public Lock {
 public:
  struct Spec {
    std::string name;
    std::string view;
    std::vector<std::string> items;
    std::string slots = name + "_#_btn";
    std::string faces = name + "_#_mc";
    std::string ok = name + "_ok_btn";
    Action opened;
  };

  SlotLock(Scene& scene, Spec spec)
      : Lock(scene, spec.name, spec.view, {spec.slots, spec.ok}), spec(std::move(spec)) {}

  ViewRule withDisplay(const ViewRule& look) const override {
    return look.with(spec.faces, wheelFace(name()));
  }
  void tap(std::string_view target) override;

  const Spec spec;
};

/// A tap on a holder puts the selected item there, or gives back the one that stands there.
class HolderLock : public Lock {
 public:
  /// What the setting and the answer list: the item in each holder, or the holder of each item.
  enum class Index { ByHolder, ByItem };

  struct Spec {
    std::string name;
    std::string view;
    std::vector<std::string> items;
    Index index = Index::ByItem;
    std::string holders = name + "_#_btn";
    std::string pieces = name + "_#_mc";  ///< Numbered as the setting is.
    std::string ok = "input_ok_btn";      ///< Empty to compare after every placing.
    /// `opened` starts a run, and it is the end of that run that raises the lock's flag.
    bool solved_by_run = false;
    Action opened;
  };

  HolderLock(Scene& scene, Spec spec)
      : Lock(scene, spec.name, spec.view, {spec.holders, spec.ok}), spec(std::move(spec)) {}

  ViewRule withDisplay(const ViewRule& look) const override {
    return look.with(spec.pieces, placedPiece(name()));
  }
  void tap(std::string_view target) override;

  const Spec spec;

 private:
  int itemOn(int holder) const;
  void confirm();
};

}  // namespace mirabont
