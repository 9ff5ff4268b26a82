/*
 * Describes the episode as tables for the shared engine classes and registers them together with
 * the rooms. The scenes work on the same item, lock and flag names, so the tables and the scenes
 * must change together. What one room yields is often what another needs: the shop key is joined
 * from halves found in the washroom and the passage, and the chest takes chocolates from three
 * places. The engine classes receive references to the tables, whose static storage keeps them
 * alive.
 */
#include "episodes/ep5/episode.h"

#include "engine/item_close_up.h"
#include "engine/saved_play_body.h"
#include "episodes/ep5/places.h"
#include "hints/hint_controller.h"

namespace mirabont::ep5 {
namespace {

constexpr int BLOCK_MAX = 6;
constexpr int MARK_MAX = 7;
constexpr int BALL_MAX = 4;

// Every answer digit has to lie within its lock's range; "block" uses its full 1 to 6. The flag
// pot_move_flag is raised in the washroom.
const EpisodeData kEpisode{
    .ROOMS_MAX = 4,
    .slots = {{"paper"},
              {"choco1", "screwdriver"},
              {"key_head", "key_shop", "choco2", "scissors"},
              {"key_body", "choco3", "card_key", "anmitsu_box", "anmitsu_cup"},
              {"spoon", "anmitsu_set"},
              {"escape_key"}},
    .locks = {{"number", {4, 2, 7, 9}},
              {"block", {4, 2, 6, 3, 5}, Setting{1, BLOCK_MAX}},
              {"mark", {5, 2, 7, 3}, Setting{1, MARK_MAX}},
              {"choco", {7, 3, 6}, Setting{.max = 9, .suffix = "_set_array"}},
              {"arrow", letters("LRRLLR")},
              {"ball", {3, 1, 4, 2}, Setting{0, BALL_MAX}}},
    .flags = {"pot_move_flag"},
};

// The two key halves mirror each other: whichever close-up is open, that half is spent, the other
// is needed, and key_shop results.
const ItemActions kItemActions{
    {.target = "key_head_combine_btn",
     .needs = {"key_body"},
     .spends = {"key_head"},
     .gets = "key_shop"},
    {.target = "key_body_combine_btn",
     .needs = {"key_head"},
     .spends = {"key_body"},
     .gets = "key_shop"},
    {.target = "box_open_btn", .parts = "open"},
    {.target = "box_close_btn", .parts = 1},
    {.target = "anmitsu_cup_get_btn", .spends = {"anmitsu_box"}, .gets = "anmitsu_cup"},
};

const HintSteps kHintSteps{
    solved("mark"),      solved("arrow"),
    got("key_head"),     got("key_body"),
    got("key_shop"),     used("key_shop"),
    solved("ball"),      got("choco1"),
    got("choco2"),       got("screwdriver") && keyitem(2),
    used("screwdriver"), got("paper"),
    solved("number"),    solved("block"),
    got("anmitsu_box"),  got("spoon"),
    got("anmitsu_set"),  keyitem(3),
    got("scissors"),     keyitem(1),
    keyitem(4),          keyitem(5),
};

}  // namespace

void registerEpisode(ClipRegistry& registry) {
  registry.add<SavedPlayBody>("_05_Thornmere_プレイ本体_1163", std::cref(kEpisode));
  registry.add<ItemCloseUp>("アイテム拡大本体_1343", std::cref(kItemActions));
  registry.add<HintController>("ヒント本体_1361", std::cref(kHintSteps));
  registerFrontRoom(registry);
  registerGuestRooms(registry);
  registerShop(registry);
}

}  // namespace mirabont::ep5
