/*
 * Sets up the second episode from three constant tables: its items and locks, the actions on an
 * enlarged item, and the order of its hints. registerEpisode hands each table by reference to the
 * clip class that works from it, then lets the four room functions add their own scenes. The
 * tables and the scenes meet only through strings such as "card" or "mark", so an item or lock has
 * to be renamed in all of them together.
 */
#include "episodes/ep2/episode.h"

#include "engine/item_close_up.h"
#include "engine/saved_play_body.h"
#include "episodes/ep2/places.h"
#include "hints/hint_controller.h"

namespace mirabont::ep2 {
namespace {

constexpr int DIAL_MAX = 8;
constexpr int MARK_MAX = 6;

// Each answer has to stay within its Setting, or the lock could not be solved: the dial runs from
// 1 to 8 and its answer is 4, 7, 2, 5. The mark lock starts at 3, a value its answer 5, 1, 6, 2
// does not contain.
const EpisodeData kEpisode{
    .ROOMS_MAX = 5,
    .slots = {{"plate"},
              {"card", "coin1", "macaron1"},
              {"corkscrew", "coin2", "macaron2"},
              {"dial", "wine_close", "wine_screw", "wine_open", "key_hall", "coin3", "macaron3"},
              {"screwdriver", "stepladder_close", "stepladder_open", "box", "orgel_screw", "coin4",
               "macaron4"},
              {"handle", "key_cloak", "escape_key"}},
    .locks = {{"frog", {3, 1, 4, 2}, Setting{0, 4}},
              {"button", {4, 1, 6, 3, 7, 2, 5}},
              {"dial", {4, 7, 2, 5}, Setting{1, DIAL_MAX}},
              {"arrow", letters("LLRLRR")},
              {"mark", {5, 1, 6, 2}, Setting{.min = 1, .max = MARK_MAX, .start = 3}},
              {"keta4", {2, 7, 8, 4}, Setting{0, 9}}},
};

// Opening and closing the box only changes its parts. The box is spent when the orgel_screw is
// taken out, so until then it can be opened and closed again.
const ItemActions kItemActions{
    {.target = "wine_corkscrew_set_btn",
     .needs = {"corkscrew"},
     .makes = "wine_screw",
     .shows = "wine_screw",
     .sound = "se_cork_screw"},
    // The close-up turns to the opened wine at once, so that its caption names what is now held,
    // first with the cork still on the corkscrew.
    {.target = "wine_corkscrew_open_btn",
     .spends = {"wine_screw"},
     .makes = "wine_open",
     .shows = "wine_open",
     .parts = "open",
     .sound = "se_cork_open"},
    {.target = "wine_open_get_btn", .parts = 1, .sound = "se_item_view"},
    {.target = "stepladder_open_btn",
     .spends = {"stepladder_close"},
     .makes = "stepladder_open",
     .shows = "stepladder_open",
     .sound = "se_open02"},
    {.target = "box_open_btn", .parts = "open"},
    {.target = "box_close_btn", .parts = 1},
    {.target = "box_orgel_screw_get_btn", .spends = {"box"}, .gets = "orgel_screw"},
};

// Conditions joined by && form one step, so the macaron step stays open until all four are held.
// The order follows what the places demand: the card is used before the mark lock is solved,
// because the device shows its input only after the card.
const HintSteps kHintSteps{
    got("card"),
    used("card"),
    solved("mark"),
    got("dial"),
    used("dial"),
    got("wine_close") && keyitem(5),
    got("corkscrew"),
    got("wine_open"),
    got("key_hall"),
    used("key_hall"),
    got("handle") && keyitem(2),
    used("handle"),
    got("plate"),
    solved("arrow"),
    solved("button"),
    got("stepladder_close"),
    got("box"),
    got("coin4"),
    got("coin1"),
    got("coin2"),
    got("coin3"),
    got("macaron1") && got("macaron2") && got("macaron3") && got("macaron4"),
    keyitem(1),
    got("key_cloak"),
    keyitem(3),
    keyitem(4),
};

}  // namespace

// std::cref passes references, not copies, which is why the tables are namespace constants that
// live as long as the program.
void registerEpisode(ClipRegistry& registry) {
  registry.add<SavedPlayBody>("_02_Drumasque_プレイ本体_368", std::cref(kEpisode));
  registry.add<ItemCloseUp>("アイテム拡大本体_575", std::cref(kItemActions));
  registry.add<HintController>("ヒント本体_602", std::cref(kHintSteps));
  registerHearth(registry);
  registerTables(registry);
  registerCellarCorner(registry);
  registerKitchen(registry);
}

}  // namespace mirabont::ep2
