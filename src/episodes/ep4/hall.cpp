// Room 3: the way out, and the hall that leads to the powder room and the staff room.

#include "episodes/ep4/places.h"
#include "places/item_locks.h"
#include "places/room.h"
#include "places/sequence_lock.h"
#include "places/wheel_lock.h"

namespace mirabont::ep4 {
namespace {

/// The note device is never solved: a side is open only while the notes are set to its answer.
Condition notesAre(Code LockData::*answer) {
  // The lambda copies the member pointer, so the condition stays valid after this function
  // returns, and it compares the whole setting afresh whenever it is evaluated. With the notes at
  // 2,3,1,1,3,2,3,1 the left side is open; at 3,1,2,3,3,1,2,2 the right one is. The answers
  // differ, so both sides can't be open at once.
  return {[=](const PlayState& s) { return s.setting("note") == s.lock("note").*answer; }};
}

const Condition checkerNoteDeviceLeftUnlock = notesAre(&LockData::pass_array);
const Condition checkerNoteDeviceRightUnlock = notesAre(&LockData::second_pass_array);

const ViewRule viewCardSlotCheck = staged({{used("card_key"), "unlock"}});
const ViewRule viewNoteDeviceCheck =
    staged({{checkerNoteDeviceLeftUnlock, "L"}, {checkerNoteDeviceRightUnlock, "R"}});
// Each stage repeats the unlock condition, so moving the notes off the left answer removes both
// "empty" and "keyitem", even after key item 2 is taken. The "empty" case is the narrower one and
// has to come first.
const ViewRule viewFrameLeftCheck = staged({{checkerNoteDeviceLeftUnlock && keyitem(2), "empty"},
                                            {checkerNoteDeviceLeftUnlock, "keyitem"}});
const ViewRule viewFrameRightCheck =
    staged({{checkerNoteDeviceRightUnlock && got("mold_empty"), "empty"},
            {checkerNoteDeviceRightUnlock, "mold"}});
const ViewRule viewSterilizerCheck = staged({{solved("arrow"), "unlock"}});

// Built from the rules above, which must stay defined before it: objects at namespace scope in one
// source file are initialised in order of definition. The close views draw with several of the
// same rules, so room and close-up agree.
const RoomData kRoom{
    .place_array = {"p02_hall", "p03_entrance"},
    .objects = ViewRule()
                   .with("slot_mc", viewCardSlotCheck)
                   .with("coin_mc", viewItemVisibleCheck("coin"))
                   .with("note_mc", viewNoteDeviceCheck)
                   .with("note_#_mc", wheelFace("note"))
                   .with("case_mc", viewItemVisibleCheck("case_locked"))
                   .with("nail_#_mc", wheelFace("nail"))
                   .with("nails_mc", viewItemVisibleCheck("nails3"))
                   .with("sterilizer_mc", viewSterilizerCheck)
                   .with("nails1_mc", viewItemVisibleCheck("nails1"))
                   .with("dart_mc", viewItemVisibleCheck("dart")),
};

class HallScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewCardSlotCheck});
    onTap("hall_door_open_btn", reveal("open", "se_door01"));
    view("slot", {.draw = viewCardSlotCheck});
    onTap("slot_card_btn", use("card_key", "se_unlock01"));

    view("hall", {.back_shows = "open"});
    pictures({"window", "powder_door"}, "hall");
    onTap("coin_btn", take("coin"));

    declarePowderRoom();
    declareStaffRoom();
  }

  void declarePowderRoom() {
    onTap("powder_door_open_btn", reveal("open", "se_door01"));
    view("powder_room", {.back = "powder_door", .back_shows = "open"});

    view("note", {.back = "powder_room", .draw = viewNoteDeviceCheck});
    // No opened action is given, because nothing happens at the lock itself; the effect shows in
    // the stalls, whose frames read the current notes through notesAre().
    lock<WheelLock>({.name = "note", .view = "note", .ok = {}});

    view("washbasin", {.back = "powder_room", .draw = staged({{got("case_locked"), "empty"}})});
    onTap("case_btn", take("case_locked"));
    onTap("washbasin_hint_open_btn", reveal("hint"));
    onTap("washbasin_hint_close_btn", restore());

    declareStall("L", viewFrameLeftCheck);
    declareStall("R", viewFrameRightCheck);
    onTap("mold_btn", take("mold_empty"));
    // The target depends on the frame showing at the moment of the tap, so the action is built
    // inside the lambda and run at once by the trailing (). From frame 2, for example, it reveals
    // frame 3.
    onTap("frame_hint_next_btn", [this] { reveal(viewClip().frame() + 1)(); });
    onTap("frame_hint_back_btn", restore());
  }

  // Declares one stall and the frame inside it; side "L" gives toilet_L, toilet_L_door_open_btn
  // and frame_L. The same open rule serves the door button and the way back from the frame, so the
  // player returns to an open door with the frame's contents up to date.
  void declareStall(const std::string& side, const ViewRule& frame) {
    const std::string stall = "toilet_" + side;
    const ViewRule open = ViewRule("open").with("frame_mc", frame);
    view(stall, {.back = "powder_room"});
    onTap(stall + "_door_open_btn", reveal(open, "se_door01"));
    view("frame_" + side, {.back = stall, .back_shows = open, .draw = frame});
  }

  void declareStaffRoom() {
    view("staff_door", {.back = "hall", .draw = staged({{solved("nail"), "unlock"}})});
    onTap("staff_door_open_btn", reveal("open", "se_door01"));
    view("nail", {.back = "staff_door"});
    // Solving leads back to staff_door, whose draw rule tests solved("nail") and so shows the door
    // unlocked. The three bottles come from the cabinet in room 1.
    lock<SlotLock>({.name = "nail",
                    .view = "nail",
                    .items = {"polish1", "polish2", "polish3"},
                    .opened = go("staff_door")});

    view("staff_room", {.back = "staff_door", .back_shows = "open"});
    pictures({"shelf", "sink"}, "staff_room");
    onTap("nails3_btn", take("nails3"));
    onTap("dart_btn", take("dart"));

    view("sterilizer", {.back = "staff_room", .draw = viewSterilizerCheck});
    onTap("sterilizer_open_btn", reveal("open", "se_open01"));
    onTap("sterilizer_close_btn", restore("se_open01"));
    onTap("nails1_btn", take("nails1"));
    view("input", {.back = "sterilizer"});
    // Returns to the sterilizer view, where viewSterilizerCheck now gives "unlock" and the open
    // button leads on to nails1.
    lock<SequenceLock>({.name = "arrow",
                        .view = "input",
                        .style = SequenceLock::Style::Hold,
                        .buttons = "arw_?_btn",
                        .opened = go("sterilizer")});
  }
};

}  // namespace

void registerHall(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋03本体_993", std::cref(kRoom));
  registry.add<HallScene>("Scene_通路側_998");
}

}  // namespace mirabont::ep4
