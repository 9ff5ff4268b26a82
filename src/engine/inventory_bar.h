#pragma once

#include "engine/play_state.h"
#include "platform/clip.h"

namespace mirabont {

/// The row of item slots. It keeps nothing: what it shows follows from the play state.
class InventoryBar : public Clip {
 public:
  void menuViewSet();

 protected:
  Clip& slotClip(int slot) const;
  PlayState& state() const;

  /// A press on a slot whose item is held.
  virtual void menuBtnPressCheck(int slot) = 0;
  /// The frame of a slot whose item is held.
  virtual FrameRef heldFrame(int slot) const = 0;

 private:
  void start() override;
  int slotCount() const { return static_cast<int>(state().episode->slots.size()); }
};

/// A press selects a slot, and a press on the selected slot opens the item close-up.
class CloseUpInventoryBar : public InventoryBar {
  void menuBtnPressCheck(int slot) override;
  FrameRef heldFrame(int slot) const override;
};

}  // namespace mirabont
