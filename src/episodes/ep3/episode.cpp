/*
 * Sets up the third episode from constant tables of its items, locks and one flag, of the actions
 * on enlarged items, and of the hint steps. registerEpisode gives each table to its clip class by
 * reference and then has the four rooms add their scenes. Scenes and view rules look up progress
 * by the strings used here, so both sides have to change together.
 */
#include "episodes/ep3/episode.h"

#include "engine/item_close_up.h"
#include "engine/saved_play_body.h"
#include "episodes/ep3/places.h"
#include "hints/hint_controller.h"

namespace mirabont::ep3 {
namespace {

constexpr int DIAL_MAX = 8;
constexpr int COLOR_MAX = 4;
constexpr int PANEL_MAX = 4;
constexpr int CANDLE_MAX = 7;

// Only the locks turned by wheels carry a Setting; the number is typed on a keypad and the frame
// is a sequence of sides. The color wheels go down to 0, which the answer 2, 3, 1, 4, 3 never
// uses. The water in the bathtub belongs to no item or lock, so it has a flag of its own.
const EpisodeData kEpisode{
    .ROOMS_MAX = 4,
    .slots = {{"card", "QR_code"},
              {"cup1", "cup2"},
              {"paper1", "paper2"},
              {"dial", "key_body", "key_powder_room"},
              {"key_head", "pole", "box", "scissors", "bath_bomb_set", "bath_bomb"},
              {"handle", "escape_key"}},
    .locks = {{"number", {7, 2, 9, 4, 8}},
              {"frame", {2, 4, 1, 3, 3, 2}},
              {"dial", {7, 6, 3}, Setting{1, DIAL_MAX}},
              {"color", {2, 3, 1, 4, 3}, Setting{0, COLOR_MAX}},
              {"panel", {3, 4, 3, 4, 2, 3, 4, 1, 3, 2, 1, 4, 1, 3, 4, 2}, Setting{1, PANEL_MAX}},
              {"candle", {7, 2, 4, 6}, Setting{1, CANDLE_MAX}}},
    .flags = {"bathtub_water_flag"},
};

// The two halves of the key can be joined from the close-up of either one. Each action spends the
// half being looked at and needs the other, and both give the same key_powder_room.
const ItemActions kItemActions{
    {.target = "key_body_combine_btn",
     .needs = {"key_head"},
     .spends = {"key_body"},
     .gets = "key_powder_room"},
    {.target = "key_head_combine_btn",
     .needs = {"key_body"},
     .spends = {"key_head"},
     .gets = "key_powder_room"},
    {.target = "box_open_btn", .parts = "open"},
    {.target = "box_close_btn", .parts = 1},
    {.target = "scissors_get_btn", .spends = {"box"}, .gets = "scissors"},
    {.target = "bath_bomb_set_open_btn", .parts = "open"},
    {.target = "bath_bomb_set_close_btn", .parts = 1},
    {.target = "bath_bomb_get_btn", .spends = {"bath_bomb_set"}, .gets = "bath_bomb"},
};

// The step for the steamed cup asks for the state kSteamed, not just for a used cup, so it stays
// open until the humidifier has finished its run.
const HintSteps kHintSteps{
    got("card"),
    solved("color"),
    got("cup1"),
    got("cup2"),
    stateIs("cup2", kSteamed),
    solved("number"),
    got("dial"),
    used("dial"),
    got("key_body") && keyitem(1),
    got("QR_code"),
    solved("frame"),
    got("key_powder_room"),
    used("key_powder_room"),
    got("pole"),
    got("box"),
    used("scissors"),
    got("bath_bomb_set") && keyitem(5),
    used("bath_bomb"),
    got("paper1"),
    got("paper2"),
    got("handle") && keyitem(4),
    keyitem(3),
    keyitem(2),
};

}  // namespace

void registerEpisode(ClipRegistry& registry) {
  registry.add<SavedPlayBody>("_03_Varnholt_プレイ本体_656", std::cref(kEpisode));
  registry.add<ItemCloseUp>("アイテム拡大本体_821", std::cref(kItemActions));
  registry.add<HintController>("ヒント本体_841", std::cref(kHintSteps));
  registerReception(registry);
  registerMirrorCorner(registry);
  registerLounge(registry);
  registerPassage(registry);
}

}  // namespace mirabont::ep3
