// Room 1: the television, and the Velloth lounge with its seats and its foot corner.

#include "episodes/ep4/places.h"
#include "places/press_order_lock.h"
#include "places/room.h"
#include "places/wheel_lock.h"

namespace mirabont::ep4 {
namespace {

constexpr int kUnderLamp = 3;  ///< A later state of the blank memo.

// Selecting the remote is not enough: both batteries must have been used, otherwise the television
// buttons guarded by this do nothing.
const Condition checkerRemoteUsing = selected("remote") && remoteLoaded();
const Condition checkerDartBalloon = used("dart");

// The lamp shows what was left under it until the result is collected: the memo while memo1 is in
// state kUnderLamp and memo2 is not yet got, the mould between using mold_liquid and getting
// mold_solid.
const ViewRule viewUvLampCheck = staged({{stateIs("memo1", kUnderLamp) && !got("memo2"), "memo"},
                                         {used("mold_liquid") && !got("mold_solid"), "mold"}});
const ViewRule viewBalloonCheck = staged({{checkerDartBalloon, "drop"}});
const ViewRule viewFrameDeviceCheck = staged({{solved("frame"), "open"}});
const ViewRule viewWordDeviceCheck =
    staged({{solved("word") && got("battery2"), "empty"}, {solved("word"), "battery"}});
// After the solved television gives up its card key, the screen moves on to "hint". That case also
// meets the plain solved("tv") test, so it must stand first.
const ViewRule viewTvCheck =
    staged({{solved("tv") && got("card_key"), "hint"}, {solved("tv"), "card_key"}});

const RoomData kRoom{
    .place_array = {"p02_velloth", "p03_tv"},
    .objects = viewCabinetPolishCheck()
                   .with("uv_mc", viewUvLampCheck)
                   .with("battery_mc", viewItemVisibleCheck("battery1"))
                   .with("balloon_mc", viewBalloonCheck)
                   .with("frame_mc", viewFrameDeviceCheck)
                   .with("resin_mc", viewItemVisibleCheck("resin"))
                   .with("word_mc", viewWordDeviceCheck)
                   .with("word_#_mc", wheelFace("word"))
                   .with("tv_mc", viewTvCheck),
};

// Covers the lounge as a tree of views: each pictures() call with a second argument hangs its
// views under that parent, for example seat_back under velloth and tv_back under seat_back.
class VellothScene : public Scene {
  void declare() override {
    pictures({"velloth", "foot"});
    pictures({"seat_back", "seat_front"}, "velloth");
    pictures({"tv_back", "tv_center"}, "seat_back");
    pictures({"tv_front", "under"}, "seat_front");
    onTap("tv_remote_btn", when(checkerRemoteUsing, reveal("hint", "se_open02")));
    onTap("battery1_btn", take("battery1"));

    view("cabinet", {.back = "seat_back"});
    onTap("cabinet_open_btn", unlockWith("key_cabinet", reveal("open", "se_open01")));
    onTap("cabinet_close#_btn", restore("se_open01"));
    // The bottle's number is known only when it is tapped, so the item name is put together then:
    // polish_2_btn takes "polish2".
    onTap("polish_#_btn", [this] { take("polish" + std::to_string(tappedNumber()))(); });

    declareUvLamp();
    declareBalloon();
    declareFootCorner();
  }

  void declareUvLamp() {
    // Builds the lamp's run for one object: the animation named by label, with the finishing sound
    // and the save tied to the cue at end. The opening sound is a separate action beside the run.
    const auto illuminate = [this](std::string label, int end) {
      return run({label, {{end, sound("se_cooking_finish") + save()}}}) + sound("se_open02");
    };
    view("uv", {.back = "seat_back", .draw = viewUvLampCheck});
    // What is selected decides the case, memo first, and with neither object selected the tap has
    // no effect. The memo goes to kUnderLamp rather than the default spent state, which lets
    // viewUvLampCheck tell a memo under the lamp from one used up by the word lock.
    onTap("uv_setting_btn",
          when(selected("memo1"), expend("memo1", kUnderLamp) + illuminate("memo_uv", 81),
               when(selected("mold_liquid"), expend("mold_liquid") + illuminate("mold_uv", 162))));
    onTap("memo_btn", take("memo2"));
    onTap("mold_btn", take("mold_solid"));
  }

  void declareBalloon() {
    view("ceiling", {.back = "velloth", .draw = viewBalloonCheck});
    // The dart is spent before the fall starts, and the save waits for the cue at 29. Once the
    // dart is used, viewBalloonCheck draws the balloon as dropped.
    onTap("ceiling_balloon_btn",
          when(selected("dart"),
               expend("dart") + run({"fall", {{29, save()}}}) + sound("se_balloon")));

    // Key item 3 is what opens the way to the nails, so both stages require it; the basket turns
    // "empty" only when nails2 is got as well.
    view("basket",
         {.back = "seat_front",
          .draw = staged({{keyitem(3) && got("nails2"), "empty"}, {keyitem(3), "nails"}})});
    onTap("nails2_btn", take("nails2"));
    onTap("basket_hint_look_btn", reveal("hint"));
    onTap("basket_hint_back_btn", restore());
  }

  void declareFootCorner() {
    view("frame", {.back = "foot", .draw = viewFrameDeviceCheck});
    lock<PressOrderLock>(
        {.name = "frame", .view = "frame", .buttons = "fb_#_btn", .lamps = "fb_#_mc"});
    onTap("resin_btn", take("resin"));
    view("poster", {.back = "frame"});

    view("word", {.back = "foot", .draw = viewWordDeviceCheck});
    // Which memo is held can't be known while the scene is being declared, so the choice is left
    // to spendHeldMemo() when the lock opens.
    lock<WheelLock>({.name = "word", .view = "word", .opened = [this] { spendHeldMemo(); }});
    onTap("battery2_btn", take("battery2"));
  }

  // Spends the first memo found held, memo1 before memo2, and stops there. If neither is held, for
  // instance while memo1 lies under the lamp, it changes nothing. A spent memo1 is the case the
  // hint list accepts in place of memo2.
  void spendHeldMemo() {
    for (const char* memo : {"memo1", "memo2"}) {
      if (state().itemState(memo) == kHeld) return expend(memo)();
    }
  }
};

class TvScene : public Scene {
  void declare() override {
    view(kMain, {.draw = viewTvCheck});
    onTap("tv_remote_btn", when(checkerRemoteUsing, reveal("input", "se_open02")));
    // Each number button is both the wheel and its own face, so the two patterns are the same.
    // Opening spends the remote, then restores the view, which viewTvCheck draws with the card
    // key.
    lock<WheelLock>({.name = "tv",
                     .view = kMain,
                     .wheels = "number_#_btn",
                     .faces = "number_#_btn",
                     .ok = "number_ok_btn",
                     .right_sound = "se_object01",
                     .opened = expend("remote") + restore()});
    onTap("card_key_btn", take("card_key"));

    // The tapped button picks the label, so magazine_open_2_btn shows "m2"; closing goes back to
    // frame 1.
    onTap("magazine_open_#_btn",
          [this] { magazine().show("m" + std::to_string(tappedNumber())); } + sound("se_open02"));
    onTap("magazine_close_btn", [this] { magazine().show(1); });
  }

  // Looks the clip up in the current view on each call instead of keeping a reference, so it must
  // be called only while a view with a magazine_mc child is showing.
  Clip& magazine() const { return viewClip().child("magazine_mc"); }
};

/// The words on the television's screen, in the language of the moment at which they appear.
class TvCaption : public Clip {
  void start() override { ancestor<EpisodeWrapper>().viewLanguageCheck(*this); }
};

}  // namespace

void registerSalon(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋01本体_897", std::cref(kRoom));
  registry.add<VellothScene>("Scene_Velloth_907");
  registry.add<RunClip>("Velloth08_UVランプ_940");
  registry.add<RunClip>("Velloth13_天井_947");
  registry.add<TvScene>("Scene_テレビ_972");
  registry.add<TvCaption>("テレビ01_カードキー受取_説明本体_977");
}

}  // namespace mirabont::ep4
