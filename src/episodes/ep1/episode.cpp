/*
 * Declares the fixed data of the episode and registers the clips that play it. The play body, the
 * item close-up and the hint controller each get their table by reference, and the rooms then
 * register their own scenes. Items, locks and flags are tied to the scenes by name only, so a name
 * changed here must change there too.
 */
#include "episodes/ep1/episode.h"

#include "engine/item_close_up.h"
#include "engine/saved_play_body.h"
#include "episodes/ep1/places.h"
#include "hints/hint_controller.h"

namespace mirabont::ep1 {
namespace {

constexpr int FLAG_MAX = 8;
constexpr int HEIGHT_MAX = 5;

// Order within a slot matters, because a slot shows the last of its items that was got. Once
// card_key is got, the first slot shows it and no longer package2.
const EpisodeData kEpisode{
    .ROOMS_MAX = 4,
    .slots = {{"sandglass", "key_locker", "package1", "package2", "card_key"},
              {"invitation_white", "invitation_red", "invitation_green", "invitation_number"},
              {"plate", "key_kitchen", "scissors", "kettle_empty", "kettle_water", "kettle_hot",
               "tea_pot"},
              {"scone"},
              {"cream", "tea_set"},
              {"escape_key"}},
    .locks = {{"panel", {1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 0, 1}, Setting{0, 1}},
              {"keta4", {3, 5, 9, 2}, Setting{0, 9}},
              {"turn", letters("RLLRLR")},
              {"flag", {6, 3, 8}, Setting{1, FLAG_MAX}},
              {"word", letters("LIMETEA")},
              {"height", {2, 5, 3}, Setting{1, HEIGHT_MAX}}},
    .flags = {"hall_door_lock"},
};

// The kitchen's sink also triggers kettle_open_btn by name, to open the newly filled kettle.
const ItemActions kItemActions{
    {.target = "package_ribbon_cut_btn",
     .needs = {"scissors"},
     .makes = "package2",
     .shows = "package2",
     .sound = "se_object01"},
    {.target = "package_open_btn", .parts = "open", .sound = "se_open02"},
    {.target = "card_key_get_btn", .spends = {"package2"}, .gets = "card_key"},
    {.target = "kettle_open_btn", .parts = "open"},
    {.target = "kettle_close_btn", .parts = 1},
};

/// Solving the cabinet early spends whichever invitation is held, so it can never show its number.
Condition invitationGivenUp() {
  // Tests the exact state, since a white invitation dipped in water has state 2 or 3 and counts as
  // used as well.
  return stateIs("invitation_white", kSpentAtCabinet) ||
         stateIs("invitation_red", kSpentAtCabinet) || stateIs("invitation_green", kSpentAtCabinet);
}

// The steps follow the course of play. The one for the numbered invitation needs its second half,
// or it could never be met after the cabinet was solved early.
const HintSteps kHintSteps{
    got("invitation_white") && keyitem(3),
    flagged("hall_door_lock"),
    got("sandglass"),
    used("sandglass"),
    solved("turn"),
    got("plate"),
    got("invitation_number") || invitationGivenUp(),
    used("plate"),
    solved("keta4"),
    used("key_kitchen"),
    solved("flag"),
    got("key_locker"),
    got("package1"),
    got("card_key"),
    used("card_key"),
    keyitem(2),
    got("cream") && keyitem(1),
    got("scone"),
    got("kettle_empty"),
    got("kettle_water"),
    got("kettle_hot"),
    got("tea_pot"),
    got("tea_set"),
    keyitem(4),
    keyitem(5),
};

}  // namespace

void registerEpisode(ClipRegistry& registry) {
  registry.add<SavedPlayBody>("_01_Pellowick_プレイ本体_84", std::cref(kEpisode));
  registry.add<ItemCloseUp>("アイテム拡大本体_264", std::cref(kItemActions));
  registry.add<HintController>("ヒント本体_292", std::cref(kHintSteps));
  registerParlour(registry);
  registerFrogCorner(registry);
  registerReception(registry);
  registerKitchen(registry);
}

}  // namespace mirabont::ep1
