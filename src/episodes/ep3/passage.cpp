// Room 4: the passage, and beyond it the treatment room, the powder room and the bathroom.

#include <algorithm>

#include "episodes/ep3/places.h"
#include "places/fixtures.h"
#include "places/room.h"
#include "places/sequence_lock.h"
#include "places/wheel_lock.h"
#include "platform/instance_name.h"

namespace mirabont::ep3 {
namespace {

/// The state of the handle once it has been turned, and the frog has opened.
constexpr int kTurned = 3;

const ViewRule viewFrogCheck = staged({{stateIs("handle", kTurned) && keyitem(3), "empty"},
                                       {stateIs("handle", kTurned), "keyitem"},
                                       {used("handle"), "unlock"}});
const ViewRule viewColorDeviceCheck = staged({{solved("color"), "unlock"}});
const ViewRule viewFrameDeviceCheck =
    staged({{solved("frame") && got("key_head"), "empty"}, {solved("frame"), "key_head"}});
const ViewRule viewPanelDeviceCheck =
    staged({{solved("panel") && keyitem(4) && got("handle"), "empty"},
            {solved("panel") && keyitem(4), "handle"},
            {solved("panel"), "keyitem"}});
const ViewRule viewBathroomDoorKnobCheck = staged({{used("scissors"), "unlock"}});
const ViewRule viewCandleDeviceCheck = staged({{solved("candle"), "open"}});
const ViewRule viewBathtubCheck = staged({{!flagged("bathtub_water_flag"), 1},
                                          {!used("bath_bomb"), "water"},
                                          {!used("paper1"), "bath"},
                                          {!got("paper2"), "paper"}},
                                         "empty");

const RoomData kRoom{
    .place_array = {"p02_passage", "p03_clock"},
    .objects = ViewRule()
                   .with("box_mc", viewItemVisibleCheck("box"))
                   .with("frog_mc", viewFrogCheck)
                   .with("color_mc", viewColorDeviceCheck)
                   .with("color_#_mc", wheelFace("color"))
                   .with("cup_mc", viewItemVisibleCheck("cup1"))
                   .with("frame_mc", viewFrameDeviceCheck)
                   .with("powder_key_mc", shownWhile(used("key_powder_room")))
                   .with("pole_mc", viewItemVisibleCheck("pole"))
                   .with("panel_mc", viewPanelDeviceCheck)
                   .with("panel_#_mc", wheelFace("panel"))
                   .with("knob_mc", viewBathroomDoorKnobCheck)
                   .with("candle_mc", viewCandleDeviceCheck)
                   .with("candle_#_mc", wheelFace("candle"))
                   .with("bath_bomb_set_mc", viewItemVisibleCheck("bath_bomb_set")),
};

class PassageScene : public Scene {
  void declare() override {
    declareBackWall();
    declareTreatmentRoom();
    declarePowderRoom();
    declareBathroom();
  }

  void declareBackWall() {
    // Its button is a back_btn inside the main view, which is not the scene's own way out.
    view("back", {});
    view("ceiling", {.back = "back"});
    onTap("box_btn", when(selected("pole"), expend("pole") + take("box")));

    view("frog", {.back = "back", .draw = viewFrogCheck});
    onTap("frog_handle_btn", use("handle", "se_object01", sound("se_lock01")));
    onTap("frog_open_btn", go("back") + spend("handle", "se_slide01", kTurned));
  }

  void declareTreatmentRoom() {
    view("treatment_door", {.draw = viewColorDeviceCheck});
    onTap("treatment_door_open_btn", reveal("open", "se_door01"));
    view("color", {.back = "treatment_door", .draw = viewColorDeviceCheck});
    lock<WheelLock>(
        {.name = "color", .view = "color", .faces = "color_#_btn", .still_once_solved = true});

    view("treatment", {.back = "treatment_door", .back_shows = "open"});
    pictures({"bed", "window"}, "treatment");
    pictures({"pot1", "pot2", "pot3", "pot4", "clock"}, "window");
    onTap("cup_btn", take("cup1"));
  }

  void declarePowderRoom() {
    view("powder_door", {.back = "treatment"});
    onTap("powder_door_open_btn", unlockWith("key_powder_room", reveal("open", "se_door01")));

    view("frame", {.back = "powder_door", .draw = viewFrameDeviceCheck});
    lock<SequenceLock>({.name = "frame",
                        .view = "frame",
                        .style = SequenceLock::Style::Hold,
                        .buttons = "tilt_#_btn",
                        .label_prefix = "tilt",
                        .opened = giveUp(*this, "QR_code")});
    onTap("key_head_btn", take("key_head"));

    view("powder_room", {.back = "powder_door", .back_shows = "open"});
    view("stand", {.back = "powder_room"});
    onTap("pole_btn", take("pole"));

    view("panel", {.back = "powder_room", .draw = viewPanelDeviceCheck});
    lock<WheelLock>({.name = "panel", .view = "panel", .opened = giveUp(*this, "paper2")});
    onTap("handle_btn", take("handle"));
  }

  void declareBathroom() {
    view("bathroom_door", {.back = "powder_room", .draw = viewBathroomDoorKnobCheck});
    onTap("bathroom_door_open_btn", reveal("open", "se_door01"));
    view("knob", {.back = "bathroom_door", .draw = viewBathroomDoorKnobCheck});
    onTap("knob_cut_btn", use("scissors", "se_object01"));

    view("bathroom", {.back = "bathroom_door", .back_shows = "open"});
    view("candle", {.back = "bathroom", .draw = viewCandleDeviceCheck});
    lock<WheelLock>({.name = "candle", .view = "candle"});
    onTap("bath_bomb_set_btn", take("bath_bomb_set"));

    view("bathtub", {.back = "bathroom", .draw = viewBathtubCheck});
    onTap("bathtub_pour_btn",
          run({"pour", {{35, raise("bathtub_water_flag", {})}}}) + sound("se_water02"));
    onTap("bathtub_bath_bomb_btn", dropInBath("bath_bomb", "bath_bomb", 91));
    onTap("bathtub_paper_btn", dropInBath("paper1", "soak", 147));
    onTap("paper_btn", take("paper2"));
  }

  /// Saved only when the run ends: a game closed during it holds the item again.
  Action dropInBath(const std::string& item, const std::string& label, int last_frame) {
    return when(selected(item),
                expend(item) + run({label, {{last_frame, save()}}}) + sound("se_water01"));
  }
};

/// The picture by the powder-room door. Its frame device shows at once which side is held; the
/// picture follows a step a frame, tipping towards that side and settling back when it is let go,
/// so a side let go of halfway settles from where it was.
class TiltingPicture : public Clip {
  static constexpr int kSteps = 6;  ///< The frames that a label's tipping takes after the first.

  void start() override {
    // Play always makes it level; only a still of a tipped frame makes it tipped.
    side_ = heldSide();
    step_ = side_ == 0 ? 0 : kSteps;
    showStep();
    onEveryFrame([this] { follow(); });
  }

  int heldSide() const {
    const std::string_view label = parent()->label();
    return label.starts_with("tilt") ? nameNumber(label) : 0;
  }

  void follow() {
    const int held = heldSide();
    if (held != 0 && (side_ == 0 || side_ == held)) {
      side_ = held;
      step_ = std::min(step_ + 1, kSteps);
    } else if (step_ > 0 && --step_ == 0) {
      side_ = 0;
    }
    showStep();
  }

  void showStep() {
    const std::string label = "tilt" + std::to_string(side_);
    const auto found = std::ranges::find(symbol().labels, label, &Label::name);
    const int wanted = step_ == 0 ? 1 : found->frame + step_;
    if (frame() != wanted) show(wanted);
  }

  int side_ = 0;  ///< Towards which it is tipped, or 0.
  int step_ = 0;  ///< How far, from 0 to kSteps.
};

}  // namespace

void registerPassage(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋04本体_738", std::cref(kRoom));
  registry.add<PassageScene>("Scene_通路_745");
  registry.add<RunClip>("通路24_バスタブ_810");
  registry.add<TiltingPicture>("TiltingPicture");
}

}  // namespace mirabont::ep3
