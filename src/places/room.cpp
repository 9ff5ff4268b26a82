#include "places/room.h"

#include <utility>

#include "engine/saved_play_body.h"
#include "places/scene.h"

namespace mirabont {

Room::Room(const RoomData& data)
    : data_(data),
      objects_(data.objects.with("keyitem_#_mc", viewKeyitemVisibleCheck())
                   .with("keyitem#_mc", viewKeyitemVisibleCheck())) {}

void Room::start() {
  setButtonMode(true);
  show("main");
  places().onPress([this](Clip& target) { stagePlaceMoveCheck(target); });
  viewRoomAllCheck();
}

void Room::viewRoomAllCheck() {
  PlayBody& body = ancestor<PlayBody>();
  rule().apply(*this, body.state());
  // A view may have just built words of its own, which begin in the first language.
  body.wrapper().viewLanguageCheck(*this);
}

ViewRule Room::rule() const {
  const Clip* zoom = findChild("zoom_mc");
  const auto* scene = zoom ? dynamic_cast<Scene*>(zoom->findChild("place_mc")) : nullptr;
  return scene ? objects_.with(*scene, scene->rule()) : objects_;
}

void Room::stagePlaceMoveCheck(const Clip& place) {
  if (!std::ranges::count(data_.place_array, place.name())) return;
  if (zoom_scale_array == &kZoomOut) {
    held_place_ = place.name();
    return;
  }
  held_back_ = false;
  const Point centre = place.bounds().centre();
  // The slack keeps a rounding error of the art's transforms from costing a whole unit.
  constexpr double kSlack = 1e-4;
  place_zoom_xpos = static_cast<int>(centre.x / DEFAULT_SCALE + kSlack);
  place_zoom_ypos = static_cast<int>(centre.y / DEFAULT_SCALE + kSlack);
  startZoom(kZoomIn);

  Clip& zoom = child("zoom_mc");
  zoom.show(place.name());
  zoom.setAlpha(0);
  viewRoomAllCheck();
  placeZoomBackBtnSet();
  ancestor<PlayBody>().soundPlaySet("se_zoom_in");
}

void Room::placeZoomBackBtnSet() {
  Clip& scene = child("zoom_mc").child("place_mc");
  // A quick player can be in a sub-view before the zoom ends. The scene asks again on its way back.
  if (Clip* back = scene.findChild("back_btn"))
    back->onTap([this](Clip&) { placeZoomOutBtnClick(); });
}

void Room::placeZoomOutBtnClick() {
  if (zoom_scale_array == &kZoomIn) held_back_ = true;
  if (zooming()) return;
  startZoom(kZoomOut);
  child("zoom_mc").setInputEnabled(false);
}

void Room::startZoom(const ZoomTable& table) {
  zoom_scale_array = &table;
  child("main_mc").onEveryFrame([this] { placeZoomMoveSet(); });
  show("move");
}

void Room::placeZoomMoveSet() {
  const bool inwards = zoom_scale_array == &kZoomIn;
  const int steps = static_cast<int>(zoom_scale_array->size());
  const double scale = (*zoom_scale_array)[place_zoom_cnt] / 100.0;
  Clip& zoom = child("zoom_mc");
  zoom.setAlpha(1.0 * (inwards ? place_zoom_cnt : steps - place_zoom_cnt) / steps);
  zoom.setPosition({place_zoom_xpos * (1 - scale), place_zoom_ypos * (1 - scale)});
  zoom.setScale(scale);
  if (++place_zoom_cnt < steps) return;

  place_zoom_cnt = 0;
  zoom_scale_array = nullptr;
  child("main_mc").onEveryFrame({});
  if (inwards) zoom.setAlpha(1);
  show(inwards ? "zoom" : "main");
  takeHeldTap();
}

void Room::takeHeldTap() {
  if (std::exchange(held_back_, false)) {
    // Only from the main view, as if the player had tapped its back button now.
    const Clip* back = child("zoom_mc").child("place_mc").findChild("back_btn");
    if (back && back->visible()) placeZoomOutBtnClick();
  } else if (const std::string place = std::exchange(held_place_, {}); !place.empty()) {
    // What was pressed may be gone by now, with the view that it stood in.
    if (const Clip* pressed = places().findChild(place)) stagePlaceMoveCheck(*pressed);
  }
}

void TurningRoom::start() {
  Room::start();
  child("main_mc").child("move_L_btn").onTap([this](Clip&) { stageRoomsMoveBtnClick(-1); });
  child("main_mc").child("move_R_btn").onTap([this](Clip&) { stageRoomsMoveBtnClick(+1); });
}

void TurningRoom::stageRoomsMoveBtnClick(int step) {
  auto& body = ancestor<SavedPlayBody>();
  int& number = body.state().now_room_number;
  const int count = body.state().episode->ROOMS_MAX;
  number = (number - 1 + step + count) % count + 1;
  body.roomsMoveSet();
}

}  // namespace mirabont
