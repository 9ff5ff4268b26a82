/*
 * Starts play from the saved slot or from the opening screen, and writes the state back to the
 * slot as the game goes on. A loaded game goes straight to startPlaying, while a new one waits for
 * the start button to call it. Getting an item and changing rooms both end in refreshDataCheck,
 * which copies the state's record into the slot and then has the saver check for a flush.
 */
#include "engine/saved_play_body.h"

#include "app/app_root.h"
#include "engine/item_close_up.h"
#include "engine/key_item_bar.h"
#include "engine/play_record.h"

namespace mirabont {

void SavedPlayBody::start() {
  if (wrapper().load_start_flag) {
    // Must come before the room is shown below, since the loaded state brings its own
    // now_room_number.
    state() = saveDataReadCheck(*state().episode, wrapper().slot());
    startPlaying();
  } else {
    openingViewStandbySet();
  }
  child("all_rooms_mc").show(state().now_room_number);
}

void SavedPlayBody::openingViewStandbySet() {
  Clip& opening = child("opening_mc");
  opening.child("start_btn").onTap([this](Clip&) { startPlaying(); });
  wrapper().viewLanguageCheck(opening);
}

void SavedPlayBody::startPlaying() {
  child("opening_mc").setVisible(false);
  child("opening_mc").show("none");
  wrapper().sounds().musicPlaySet();
}

void SavedPlayBody::itemGetSet(const std::string& item) {
  itemStateSet(item, kHeld);
  child<ItemCloseUp>("item_mc").itemViewSet(item);
  soundPlaySet("se_item_view");
  refreshDataCheck();
}

void SavedPlayBody::keyitemGetCheck(int k) {
  child<ZoomingKeyItemBar>("keyitem_mc").keyitemZoomViewCheck(k);
  soundPlaySet("se_keyitem_view");
}

void SavedPlayBody::roomsMoveSet() {
  child("all_rooms_mc").show(state().now_room_number);
  refreshDataCheck();
}

void SavedPlayBody::refreshDataCheck() {
  // Key by key, since the slot also holds the wrapper's hint number.
  for (auto& [key, value] : checkerSaveDataGet(state()).values)
    wrapper().slot().set(key, std::move(value));
  // The store's saver tells the player through this body's own window, the last on screen.
  ancestor<AppRoot>().saver().storeFlushCheck();
}

void SavedPlayBody::goEndingCheck() {
  for (const char* bar : {"menu_mc", "item_mc"}) child(bar).setVisible(false);
  child("all_rooms_mc").show("ending");
}

}  // namespace mirabont
