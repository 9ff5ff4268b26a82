// Room 2: the towel niche, the washroom, and the mirror with its humidifier.

#include "episodes/ep3/places.h"
#include "places/room.h"
#include "places/scene.h"

namespace mirabont::ep3 {
namespace {

const RoomData kRoom{.place_array = {"p02_niche", "p03_door", "p04_mirror"}};

class WashroomScene : public Scene {
  void declare() override {
    onTap("door_open_btn", reveal("open", "se_door01"));
    view("toilet", {.back_shows = "open"});
    view("washbasin", {.back = "toilet"});
    onTap("washbasin_tap_btn", reveal("water", "se_water02"));
    // Water fills the cup by exchange: cup1 is given up and cup2 taken in its place, then the tap
    // picture is put back. Nothing happens unless cup1 is selected.
    onTap("washbasin_water_btn", when(selected("cup1"), expend("cup1") + take("cup2") + restore()));
  }
};

class MirrorScene : public Scene {
  void declare() override {
    // The steamed stage stands first so that the hint on the mirror takes the place of the filled
    // humidifier.
    view(kMain, {.draw = staged({{stateIs("cup2", kSteamed), "hint"}, {used("cup2"), "fill"}})});
    onTap("humidifier_open_btn", reveal("open"));
    onTap("humidifier_close_btn", restore());
    onTap("humidifier_water_btn",
          when(selected("cup2"), spend("cup2", "se_drink01") + reveal("water")));
    // The steam counts only from frame 96 of the run, where the check below is called; until then
    // the cup keeps its earlier state.
    onTap(
        "humidifier_switch_btn",
        run({"steam", {{96, [this] { humidifierSteamFinishCheck(); }}}}) + sound("se_humidifier"));
  }

  // The state is set before the refresh, because the views are redrawn from it and would otherwise
  // still show "fill".
  void humidifierSteamFinishCheck() {
    body().itemStateSet("cup2", kSteamed);
    body().refreshDataCheck();
  }
};

}  // namespace

void registerMirrorCorner(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋02本体_708", std::cref(kRoom));
  registry.add<Scene>("Scene_ニッチ_712");
  registry.add<WashroomScene>("Scene_ドア_714");
  registry.add<MirrorScene>("Scene_鏡_718");
  registry.add<RunClip>("鏡01_719");
}

}  // namespace mirabont::ep3
