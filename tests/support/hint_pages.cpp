/*
 * Checks the views frozen on hint pages against what the play draws. hintGlimpses() reads the
 * frozen views from a baked text file, and HintWalk plays the walkthrough to record the state and
 * the looks that belong to each page. drift() then sets up a page's state, opens the glimpsed view
 * and compares it clip by clip. Frames are compared by look, that is by label where there is one,
 * so two frames under the same label count as equal. The helpers that try out other states put the
 * game's own state back before they return.
 */
#include "support/hint_pages.h"

#include <fmt/core.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "places/lock.h"
#include "places/room.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

/// How a clip looks on a frame: the label on it or the last one before it, else its number.
std::string look(const Symbol& symbol, int frame) {
  // Needs the labels in rising order of frame. With "closed" on 1 and "open" on 5, frame 3 looks
  // "closed" and frame 7 "open"; with no labels, frame 7 looks "7".
  std::string found = std::to_string(frame);
  for (const Label& label : symbol.labels) {
    if (label.frame <= frame) found = label.name;
  }
  return found;
}

/// The same for a frame as the art names it, or empty if the clip has no such frame.
std::string look(const Symbol& symbol, const std::string& frame) {
  // Only a name that is a number from end to end is taken as one: "12" is frame 12, while "2nd" is
  // sought among the labels.
  int number = 0;
  const auto [end, error] = std::from_chars(frame.data(), frame.data() + frame.size(), number);
  if (error == std::errc() && end == frame.data() + frame.size()) {
    return number >= 1 && number <= symbol.frame_count ? look(symbol, number) : "";
  }
  const auto label = std::ranges::find(symbol.labels, frame, &Label::name);
  return label == symbol.labels.end() ? "" : look(symbol, label->frame);
}

std::string lookOf(const Clip& clip) { return look(clip.symbol(), clip.frame()); }

std::string viewKey(int room, std::string_view place, std::string_view view) {
  return fmt::format("{} {} {}", room, place, view);
}

/// Where the player stands, as "room place view", and how that view looks; empty in a room.
std::pair<std::string, std::string> standing(TestGame& game) {
  const auto* room = game.player().find<Room>();
  const auto* scene = game.player().find<Scene>();
  const Clip* zoom = room ? room->findChild("zoom_mc") : nullptr;
  // While the room is still zooming the player counts as standing nowhere, so no half-open view is
  // recorded.
  if (!zoom || !scene || room->zooming()) return {};
  return {viewKey(game.state().now_room_number, zoom->label(), scene->currentView()),
          lookOf(scene->viewClip())};
}

/// The named clips of the view whose frame or opacity, but not whether they show, follows a lock's
/// setting: those that change so when every setting changes.
std::set<std::string> setByPlayer(TestGame& game, Room& room, Clip& view) {
  const auto looks = [&] {
    std::map<std::string, std::pair<bool, std::string>> found;
    // Where clips share a name, try_emplace keeps the first.
    for (const Clip* clip : view.subtree()) {
      if (!clip->name().empty())
        found.try_emplace(clip->name(), clip->visible(),
                          fmt::format("{} {}", clip->frame(), clip->alpha()));
    }
    return found;
  };
  PlayState& state = game.state();
  const PlayState kept = state;
  std::map<std::string, std::pair<bool, std::string>> before;
  // For a lock from 0 to 9 with the answer 314 and no second one, the steps set 000, 111, 314 and
  // 111 again. An answer of another length than the setting falls back to the plain values, which
  // are capped at the highest allowed.
  std::set<std::string> set;
  // The lowest value, the next, and each answer.
  for (const int step : {0, 1, 2, 3}) {
    game.deliver([&] {
      for (const LockData& lock : state.episode->locks) {
        if (!lock.setting) continue;
        Code& setting = state.setting(lock.name);
        const Code& answer = step == 2 ? lock.pass_array : lock.second_pass_array;
        if (step >= 2 && answer.size() == setting.size()) {
          setting = answer;
        } else {
          std::ranges::fill(setting, std::min(lock.setting->min + step % 2, lock.setting->max));
        }
      }
      room.viewRoomAllCheck();
    });
    if (step == 0) before = looks();
    for (const auto& [name, now] : looks()) {
      const auto& then = before[name];
      // A clip that appears or vanishes against step 0 is not counted for that step, even if its
      // frame changes too.
      if (then.first == now.first && then.second != now.second) set.insert(name);
    }
  }
  game.deliver([&] {
    state = kept;
    room.viewRoomAllCheck();
  });
  return set;
}

/// The looks that the rules give the view in each of the states.
std::set<std::string> looksInStates(TestGame& game, Room& room, const Clip& view,
                                    const std::map<int, PlayState>& states) {
  const PlayState kept = game.state();
  std::set<std::string> looks;
  for (const auto& [page, state] : states) {
    game.deliver([&] {
      game.state() = state;
      room.viewRoomAllCheck();
    });
    looks.insert(lookOf(view));
  }
  game.deliver([&] {
    game.state() = kept;
    room.viewRoomAllCheck();
  });
  return looks;
}

bool inside(const Clip& clip, const Clip& view) {
  // The view counts as inside itself.
  for (const Clip* at = &clip; at; at = at->parent()) {
    if (at == &view) return true;
  }
  return false;
}

/// Whether the clip, and all between it and the view, show.
bool shows(const Clip& clip, const Clip& view) {
  // The clip must lie inside the view; otherwise the walk would run past the topmost parent and
  // follow a null pointer.
  for (const Clip* at = &clip; at != &view; at = at->parent()) {
    if (!at->visible()) return false;
  }
  return view.visible();
}

}  // namespace

std::vector<Glimpse> hintGlimpses(int episode) {
  const std::string file = BAKED_DATA_DIR "/hint-glimpses.txt";
  std::ifstream in(file);
  if (!in) throw PlayError("cannot read " + file);
  std::vector<Glimpse> glimpses;
  const std::string folder = fmt::format("ep{}", episode);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string of, seen;
    Glimpse glimpse;
    // A line reads like "ep1 4 2 desk - 1 0,0,300,200 door=open lamp~hidden": episode, page, room,
    // place, view, frame, visible part and clips. A "-" stands for an empty place or view.
    words >> of >> glimpse.page >> glimpse.room >> glimpse.place >> glimpse.view >> glimpse.frame >>
        seen;
    if (of != folder) continue;
    if (glimpse.place == "-") glimpse.place.clear();
    if (glimpse.view == "-") glimpse.view.clear();
    // Anything but four numbers leaves `seen` unset, which means that the whole view is on the
    // page.
    if (Rect box; std::sscanf(seen.c_str(), "%lf,%lf,%lf,%lf", &box.x, &box.y, &box.width,
                              &box.height) == 4) {
      glimpse.seen = box;
    }
    for (std::string word; words >> word;) {
      // Both marks give a clip's frame; "=" also notes it as chosen by the page. In the line
      // above, door is chosen and lamp is not.
      const auto mark = word.find_first_of("=~");
      glimpse.frames[word.substr(0, mark)] = word.substr(mark + 1);
      if (word[mark] == '=') glimpse.chosen.insert(word.substr(0, mark));
    }
    glimpses.push_back(std::move(glimpse));
  }
  return glimpses;
}

HintWalk::HintWalk(int episode) {
  TestGame game;
  game.startAtHome();
  int page = 0;
  std::pair<std::string, std::string> at_start;
  Walkthrough(episode).play(game.player(), [&](const Walkthrough::Step& step) {
    // A step without a target opens a page. try_emplace keeps the state of the first time if a
    // page comes up again, while the starting look is taken anew.
    if (step.target.empty()) {
      page = step.hint;
      if (page > 0) states.try_emplace(page, game.state());
      at_start = standing(game);
      return;
    }
    // The view the page opened on, in its opening look, is not something the step brought about,
    // so it is left out.
    const auto now = standing(game);
    if (page > 0 && !now.first.empty() && now != at_start)
      brought[page][now.first].insert(now.second);
  });
}

std::map<std::string, std::string> drift(TestGame& game, const HintWalk& walk,
                                         const Glimpse& glimpse) {
  // Throws if the walkthrough never reached this page. The room is then replaced, since a page may
  // show another room than the one the player is in.
  PlayState state = walk.states.at(glimpse.page);
  state.now_room_number = glimpse.room;
  game.resume(state);
  Player& player = game.player();
  Room& room = *player.find<Room>();
  Clip* view = &room.child("main_mc");
  Scene* scene = nullptr;
  if (!glimpse.place.empty()) {
    // The scene exists only after the tap has settled, so it is looked up afterwards.
    player.tap(glimpse.place);
    settle(player);
    scene = player.find<Scene>();
    game.deliver([&] {
      scene->go(glimpse.view)();
      room.viewRoomAllCheck();
    });
    view = &scene->viewClip();
  }

  std::string where = fmt::format("page {}, room {}", glimpse.page, glimpse.room);
  if (scene) where += fmt::format(" {} {}", glimpse.place, glimpse.view);
  std::map<std::string, std::string> found;
  const auto differ = [&](const std::string& clip, const std::string& page,
                          const std::string& play) {
    // Keyed by page and clip, so a second difference for the same clip would replace the first.
    found[fmt::format("{} {}", glimpse.page, clip)] =
        fmt::format("{}: the page draws {} {}, the play {}", where, clip, page, play);
  };
  // Names are kept, not clips, because they stay valid when the view is drawn again.
  const std::set<std::string> set_by_player = setByPlayer(game, room, *view);
  // Drawing the view again makes its clips afresh, so this is asked each time.
  const auto shows_answer = [&](const Clip& clip) {
    const Lock* lock = scene ? scene->currentLock() : nullptr;
    return lock && std::ranges::count(lock->withDisplay({}).drawnIn(*view), &clip);
  };

  // A passing look that the player brought about before the step sets the scene.
  if (const std::string own = look(view->symbol(), glimpse.frame); scene && own != lookOf(*view)) {
    const auto brought = walk.brought.find(glimpse.page);
    const std::string key = viewKey(glimpse.room, glimpse.place, glimpse.view);
    const bool of_the_step = brought != walk.brought.end() && brought->second.contains(key) &&
                             brought->second.at(key).contains(own);
    const bool answered = shows_answer(*view) || set_by_player.contains(view->name());
    // A page drawn "open" where the play gives "closed" is a fault if this page's step opens it or
    // if some page's state draws it open; otherwise it passes as a passing look. looksInStates()
    // comes last because it redraws the room for every state.
    if (!answered && (of_the_step || looksInStates(game, room, *view, walk.states).contains(own))) {
      differ(glimpse.view, "at " + own, "at " + lookOf(*view));
    }
    // Fault or not, the view now takes the page's frame, so that the clips below are compared
    // within the same look.
    game.deliver([&] {
      scene->reveal(glimpse.frame)();
      room.viewRoomAllCheck();
    });
  }

  // Taken after the reveal, as it belongs to the view as now drawn. Bounds go from the parent's
  // space to the stage and on to the view, the space in which `seen` is compared.
  const Matrix to_view = view->toStage().inverted();
  const auto seen = [&](const Clip& clip) {
    const Rect box = (to_view * clip.parent()->toStage()).map(clip.bounds());
    return !glimpse.seen || !box.intersected(*glimpse.seen).empty();
  };
  std::set<std::string> compared;
  for (const Clip* clip : room.rule().drawnIn(room)) {
    if (!inside(*clip, *view)) continue;
    const std::string& name = clip->name();
    const auto frozen = glimpse.frames.find(name);
    // The insert comes last, so a name is used up only by a clip that the page mentions; later
    // clips of that name are skipped.
    if (clip == view || frozen == glimpse.frames.end() || !compared.insert(name).second) continue;
    if (set_by_player.contains(name) || (glimpse.chosen.contains(name) && shows_answer(*clip))) {
      continue;
    }
    // Asks about the parent, not the clip, since a clip that is itself hidden is a difference
    // worth telling.
    if (!shows(*clip->parent(), *view) || !seen(*clip)) continue;
    const std::string played = clip->visible() ? "at " + lookOf(*clip) : "hidden";
    // A frame that the clip does not have gives an empty look, which no played look matches, so it
    // is reported.
    const std::string page =
        frozen->second == "hidden" ? "hidden" : "at " + look(clip->symbol(), frozen->second);
    if (page != played) differ(name, page, played == "hidden" ? "hides it" : played);
  }
  return found;
}

}  // namespace mirabont
