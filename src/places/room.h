#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/view_rule.h"

namespace mirabont {

/// What one room has of its own.
struct RoomData {
  std::vector<std::string> place_array;
  /// The rules of the things in the room and its scenes, by instance name. Key items need none.
  ViewRule objects;
};

/// One full view of an episode, whose places zoom into scenes when they are pressed.
class Room : public Clip {
 public:
  /// The data must outlive the clip.
  explicit Room(const RoomData& data);

  const RoomData& data() const { return data_; }
  bool zooming() const { return zoom_scale_array != nullptr; }

  /// Draws the room, and the scene on show, from the play state and in the language of the moment.
  void viewRoomAllCheck();
  /// How the room and the scene on show are drawn.
  ViewRule rule() const;
  /// Arms the scene's back button, which is a new one whenever the scene shows its main view.
  void placeZoomBackBtnSet();

 protected:
  void start() override;
  /// The clip whose children are the places.
  virtual Clip& places() const { return child("main_mc"); }

 private:
  using ZoomTable = std::array<int, 10>;
  static constexpr ZoomTable kZoomIn{10, 35, 55, 70, 80, 88, 93, 97, 99, 100};
  static constexpr ZoomTable kZoomOut{100, 75, 55, 40, 30, 22, 17, 13, 11, 10};
  /// Places are laid out at this many times the room's scale.
  static constexpr double DEFAULT_SCALE = 1.5;

  void stagePlaceMoveCheck(const Clip& place);
  void placeZoomOutBtnClick();
  void startZoom(const ZoomTable& table);
  void placeZoomMoveSet();
  /// A zoom is never turned round: a tap on the back button while it zooms in, or a press on a
  /// place while it zooms out, waits for its end. Frames can come slowly, and the tap still counts.
  void takeHeldTap();

  const RoomData& data_;
  ViewRule objects_;
  const ZoomTable* zoom_scale_array = nullptr;  ///< Of the running zoom, in percent.
  int place_zoom_cnt = 0;
  int place_zoom_xpos = 0;
  int place_zoom_ypos = 0;
  bool held_back_ = false;
  std::string held_place_;
};

/// One of a ring of rooms, with arrows that turn to its neighbours.
class TurningRoom : public Room {
 public:
  using Room::Room;

 private:
  void start() override;
  Clip& places() const override { return child("main_mc").child("main_place_mc"); }
  void stageRoomsMoveBtnClick(int step);
};

}  // namespace mirabont
