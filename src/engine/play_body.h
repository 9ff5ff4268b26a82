#pragma once

#include <string>
#include <string_view>

#include "app/episode_wrapper.h"
#include "engine/play_state.h"

namespace mirabont {

/// The play screen of an episode. It owns the play state, and is what the bars, rooms, scenes and
/// hints inside it call to change that state.
class PlayBody : public Clip {
 public:
  explicit PlayBody(const EpisodeData& episode) : state_(episode) {}

  PlayState& state() { return state_; }
  EpisodeWrapper& wrapper() const { return ancestor<EpisodeWrapper>(); }
  /// Plays an effect; an empty id plays nothing.
  void soundPlaySet(std::string_view id) const;

  /// The player gets an item, or gets it back.
  virtual void itemGetSet(const std::string& item) = 0;
  /// The player finds key item k.
  virtual void keyitemGetCheck(int k) = 0;
  /// Saves, where the episode keeps a record.
  virtual void refreshDataCheck() {}
  /// Shows the ending screen.
  virtual void goEndingCheck() = 0;

  /// Gives an item a new state and redraws the inventory bar. Throws for an undeclared item.
  void itemStateSet(const std::string& item, int state);
  /// Ends the selection, after an item has been used.
  void itemUsedSet();
  /// The exit door is opening: there is nothing left to hint at.
  void endingStartCheck() { child("hint_mc").setVisible(false); }

 protected:
  void leave() override { wrapper().sounds().musicStopSet(); }

 private:
  PlayState state_;
};

}  // namespace mirabont
