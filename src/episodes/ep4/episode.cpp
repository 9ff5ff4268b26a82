/*
 * Sets up the episode as tables (item slots, lock answers, close-up actions, hint order) that
 * shared engine classes read, then registers those classes and the four rooms. Item and lock names
 * are plain strings that tie the tables to the room scenes, so a renamed item or lock has to
 * change in both places. Progress made in a close-up carries over this way: remoteLoaded() looks
 * at the same batteries that the remote's close-up asks for. The tables are passed by reference,
 * which works because they have static storage.
 */
#include "episodes/ep4/episode.h"

#include "engine/item_close_up.h"
#include "engine/saved_play_body.h"
#include "episodes/ep4/places.h"
#include "hints/hint_controller.h"

namespace mirabont::ep4 {
namespace {

constexpr int WORD_MAX = 8;
constexpr int NOTE_MAX = 3;

// Only "note" carries two answers, which the hall reads separately as pass_array and
// second_pass_array. Its values run from 1 to NOTE_MAX, so both answers must stay within 1 to 3.
const EpisodeData kEpisode{
    .ROOMS_MAX = 4,
    .slots = {{"memo1", "memo2"},
              {"remote", "card_key", "coin"},
              {"battery1", "case_locked", "case_unlocked", "key_cabinet", "polish1", "nails1"},
              {"battery2", "mold_empty", "mold_liquid", "mold_solid", "parts_apart", "parts_build",
               "polish2", "nails2"},
              {"polish3", "nails3"},
              {"resin", "dart", "escape_key"}},
    .locks = {{"frame", {6, 1, 5, 8, 2, 4, 7, 3}},
              {"word", {4, 6, 7, 3}, Setting{1, WORD_MAX}},
              {"tv", {7, 3, 2}, Setting{0, 9}},
              {"note", {2, 3, 1, 1, 3, 2, 3, 1}, Setting{1, NOTE_MAX}, {3, 1, 2, 3, 3, 1, 2, 2}},
              {"nail", {2, 3, 1, 2, 1}, Setting{0, 3}},
              {"arrow", letters("RTLBRB")}},
};

// Two used batteries also meet the looser second condition, so that case comes first: neither
// gives b0, one gives b1, both give b2.
const ViewRule viewRemoteLidOpenCheck =
    staged({{remoteLoaded(), "b2"}, {used("battery1") || used("battery2"), "b1"}}, "b0");

// The mould's chain runs through these entries from mold_empty to case_unlocked, with one gap:
// mold_liquid becomes mold_solid under the lamp in room 1.
const ItemActions kItemActions{
    {.target = "remote_back_btn", .parts = "back"},
    {.target = "remote_front_btn", .parts = 1},
    {.target = "remote_lid_open_btn", .parts = viewRemoteLidOpenCheck},
    {.target = "remote_lid_close_btn", .parts = "back"},
    {.target = "remote_battery_set_btn",
     .needs = {"battery1", "battery2"},
     .parts = viewRemoteLidOpenCheck,
     .sound = "se_object01"},
    {.target = "case_locked_btn", .sound = "se_lock01"},
    {.target = "case_parts_set_btn",
     .needs = {"parts_build"},
     .refusal = "se_lock01",
     .spends = {"case_locked"},
     .makes = "case_unlocked",
     .shows = "case_unlocked",
     .sound = "se_object01"},
    {.target = "case_open_btn", .parts = "open"},
    {.target = "case_close_btn", .parts = 1},
    {.target = "key_cabinet_get_btn", .spends = {"case_unlocked"}, .gets = "key_cabinet"},
    {.target = "mold_resin_pour_btn",
     .needs = {"resin"},
     .spends = {"mold_empty"},
     .makes = "mold_liquid",
     .shows = "mold_liquid",
     .sound = "se_open02"},
    {.target = "mold_parts_get_btn",
     .spends = {"mold_solid"},
     .makes = "parts_apart",
     .shows = "parts_apart",
     .sound = "se_open02"},
    {.target = "parts_build_get_btn",
     .spends = {"parts_apart"},
     .makes = "parts_build",
     .shows = "parts_build",
     .sound = "se_object01"},
};

// Steps joined with && need both parts, in whichever order the player gets them.
const HintSteps kHintSteps{
    got("memo1"),
    // Solving the word wheels early spends the blank memo, so it can never be read.
    got("memo2") || stateIs("memo1", kUsed),
    solved("word"),
    got("battery1"),
    got("remote"),
    remoteLoaded(),
    solved("tv"),
    used("card_key"),
    got("coin"),
    used("coin"),
    got("resin") && keyitem(1),
    keyitem(2),
    got("mold_empty"),
    got("mold_liquid"),
    used("mold_liquid"),
    got("case_locked"),
    got("key_cabinet"),
    got("polish1") && got("polish2") && got("polish3"),
    solved("nail"),
    got("dart"),
    got("nails2") && keyitem(3),
    got("nails1") && keyitem(4),
    got("nails3"),
    keyitem(5),
};

}  // namespace

void registerEpisode(ClipRegistry& registry) {
  registry.add<SavedPlayBody>("_04_Quillaby_プレイ本体_892", std::cref(kEpisode));
  registry.add<ItemCloseUp>("アイテム拡大本体_1081", std::cref(kItemActions));
  registry.add<HintController>("ヒント本体_1111", std::cref(kHintSteps));
  registerSalon(registry);
  registerReception(registry);
  registerHall(registry);
  registerWaitingRoom(registry);
}

}  // namespace mirabont::ep4
