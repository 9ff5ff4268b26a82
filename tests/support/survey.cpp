#include "support/survey.h"

#include <fmt/core.h>

#include "app/story_screens.h"
#include "engine/item_close_up.h"
#include "engine/play_record.h"
#include "engine/saved_play_body.h"
#include "hints/hint_controller.h"
#include "places/room.h"
#include "platform/instance_name.h"
#include "support/lock_solver.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

/// 80 units, less a little for the rounding of cameras.
constexpr double kSmallestTarget = 79.5;

PlayState started(TestGame& game, int episode) {
  game.startNewGame(episode);
  return game.state();
}

/// Where the player stands and what is selected can be changed at will, so they tell no states
/// apart.
PlayState essence(PlayState state) {
  state.now_room_number = 1;
  state.use_item_num = 0;
  return state;
}

std::string slotButton(int slot) { return fmt::format("m{}_btn", slot); }

bool inPlayArea(const Clip& clip) {
  return clip.findAncestor<Room>() || clip.findAncestor<ItemCloseUp>();
}

/// A tap area in the play area: a button, or a place of a room.
bool isTarget(const Clip& clip) {
  const std::string& name = clip.name();
  const bool is_place = name.starts_with('p') && clip.findAncestor<Room>() &&
                        !name.ends_with("_btn") && !name.ends_with("_mc");
  return inPlayArea(clip) && (name.ends_with("_btn") || is_place);
}

}  // namespace

Surveyor::Surveyor(int episode, Viewer viewer)
    : viewer_(std::move(viewer)), new_game_(started(game_, episode)), state_(new_game_) {}

Survey Surveyor::survey(const PlayState& state) {
  state_ = state;
  survey_ = {};
  seen_views_.clear();
  ways_to_visit_.clear();
  try {
    for (int room = 1; room <= state.episode->ROOMS_MAX; ++room) ways_to_visit_.push_back({room});
    walkTo({});
    const auto& hints = *game_.player().find<HintController>();
    survey_.hint = hints.checkerHintNumberGet();
    survey_.last_hint = hints.stepCount();
    if (game_.player().find<ItemCloseUp>()) {
      for (const int slot : heldSlots(state)) {
        const Clip& button = game_.player().clip(slotButton(slot));
        const Point point = button.toStage().map(Point{});
        ways_to_visit_.push_back({1, {point, point}});
      }
    }
    for (std::size_t i = 0; i < ways_to_visit_.size(); ++i) visit(Way(ways_to_visit_[i]));
  } catch (const PlayError& error) {
    survey_.faults.insert(error.what());
  }
  return std::move(survey_);
}

/// Builds the play screen afresh, from the saved game where the episode keeps one.
void Surveyor::walkTo(const Way& way) {
  PlayState state = state_;
  state.now_room_number = way.room;
  game_.resume(state);
  game_.audio = {};
  for (const Point tap : way.taps) {
    game_.player().tapAt(tap);
    settle(game_.player());
  }
  in_place_ = true;
}

std::string Surveyor::viewName() {
  const Player& player = game_.player();
  if (const auto* close_up = player.find<ItemCloseUp>(); close_up && close_up->visible()) {
    return "item " + close_up->view_item_name();
  }
  std::string name = fmt::format("room {}", game_.state().now_room_number);
  if (const Clip* zoom = player.find<Room>()->findChild("zoom_mc"))
    name += fmt::format(" {}", zoom->label());
  if (const auto* scene = player.find<Scene>()) name += " " + scene->currentView();
  return name;
}

/// Tells apart the looks of one view, such as a door shut and open.
std::string Surveyor::viewSignature() {
  std::string signature = viewName();
  if (const auto* scene = game_.player().find<Scene>())
    signature += std::to_string(scene->viewClip().frame());
  for (const HitArea& hit : game_.stage().hitAreas()) {
    if (hit.clear_band || !inPlayArea(*hit.target)) continue;
    signature += fmt::format(" {}{}", hit.target->name(), hit.target->parent()->frame());
  }
  return signature;
}

void Surveyor::visit(const Way& way) {
  walkTo(way);
  seen_views_.insert(viewSignature());
  if (viewer_) viewer_(game_, viewName());
  for (const Target& target : inspectView()) tryTarget(way, target);
  tryLock(way);
}

void Surveyor::noteDeclarations() {
  const Player& player = game_.player();
  const Room& room = *player.find<Room>();
  for (const auto& place : room.data().place_array) {
    survey_.declared.insert(room.symbol().class_name + " " + place);
  }
  if (const auto* close_up = player.find<ItemCloseUp>()) {
    for (const ItemAction& action : close_up->actions())
      survey_.declared.insert("close-up " + action.target);
  }
  const auto* scene = player.find<Scene>();
  if (!scene) return;
  const std::string& owner = scene->symbol().class_name;
  for (const auto& [label, view] : scene->views())
    survey_.declared.insert(owner + " view " + label);
  for (const Label& label : scene->symbol().labels)
    survey_.declared.insert(owner + " view " + label.name);
  for (const auto& tap : scene->taps()) survey_.declared.insert(owner + " " + tap.pattern);
  survey_.reached.insert(owner + " view " + scene->currentView());
}

/// Notes every tap area of the view that a press within the back arrow's margin can reach: one
/// that lies above the band the arrow keeps clear, or the whole view if the arrow keeps none.
void Surveyor::checkBackArrowMargin() {
  const auto hits = game_.stage().hitAreas();
  // The scene's own arrow, not a view's tap that leads back as well (the way out of a doorway).
  const auto arrow = std::ranges::find_if(hits, [](const HitArea& hit) {
    const std::string& name = hit.target->name();
    return (name == "back_btn" || name == "prev_btn") && !hit.clear_band &&
           dynamic_cast<const Scene*>(hit.target->parent());
  });
  if (arrow == hits.end()) return;
  const Rect margin = arrow->area.grown(Scene::kBackArrowMargin);
  const auto band = std::ranges::find_if(
      hits, [&](const HitArea& hit) { return hit.clear_band && hit.target == arrow->target; });
  const bool kept = band != hits.end() && arrow->target->clearMargin() >= Scene::kBackArrowMargin;
  const auto reached_from = kept ? std::next(band) : hits.begin();
  const auto targets = game_.player().targets();
  for (auto hit = reached_from; hit != hits.end(); ++hit) {
    if (hit->clear_band || hit->target == arrow->target || !meets(*hit, margin)) continue;
    if (std::ranges::find(targets, hit->target, &Player::Target::clip) == targets.end() ||
        !isTarget(*hit->target)) {
      continue;
    }
    const std::string where = fmt::format("{}: {}", viewName(), hit->target->name());
    survey_.near_back[where] = where + " lies within the back arrow's margin";
  }
}

/// Checks the targets within reach, and gives those that are worth a tap.
std::vector<Surveyor::Target> Surveyor::inspectView() {
  noteDeclarations();
  checkBackArrowMargin();
  std::vector<Target> targets;
  for (const auto& [clip, point, room_for_it] : game_.player().targets()) {
    const std::string& name = clip->name();
    if (!isTarget(*clip)) continue;
    const auto fault = [&](std::string_view what) {
      survey_.faults.insert(fmt::format("{}: {} {}", viewName(), name, what));
    };
    if (room_for_it < kSmallestTarget)
      fault(fmt::format("leaves only {:.0f} units free", room_for_it));
    // Buttons with listeners of their own lead back or aside, to views that are visited anyway.
    if (clip->listensTo(PointerEvent::Tap)) continue;
    // Those that listen for a press only show something while they are held.
    if (clip->listensTo(PointerEvent::Press)) continue;

    bool known = false;
    if (const auto* scene = clip->findAncestor<Scene>()) {
      if (scene->currentLock() && scene->currentLock()->isControl(name)) continue;
      known = name.ends_with("_locked_btn") || name.starts_with("keyitem");
      for (const auto& tap : scene->taps()) {
        if (!matchName(tap.pattern, name)) continue;
        survey_.reached.insert(scene->symbol().class_name + " " + tap.pattern);
        known = true;
      }
    } else {
      const auto* room = clip->findAncestor<Room>();
      const std::string entry = (room ? room->symbol().class_name : "close-up") + " " + name;
      survey_.reached.insert(entry);
      known = survey_.declared.contains(entry) || room;
    }
    if (!known) fault("is drawn, but no code answers it");
    targets.push_back({name, point});
  }
  return targets;
}

void Surveyor::tryTarget(const Way& way, const Target& target) {
  std::vector<int> selections = heldSlots(state_);
  selections.insert(selections.begin(), 0);
  for (const int slot : selections) {
    if (!in_place_) walkTo(way);
    const std::string name = viewName(), before = viewSignature();
    Way further = way;
    if (slot != 0 && slot != game_.state().use_item_num) {
      further.taps.push_back(game_.player().clip(slotButton(slot)).toStage().map(Point{}));
      game_.player().tapAt(further.taps.back());
    }
    further.taps.push_back(target.point);
    game_.player().tapAt(target.point);
    settle(game_.player());
    if (recordMove()) continue;

    const std::string after = viewSignature();
    in_place_ = after == before;
    if (seen_views_.insert(after).second) ways_to_visit_.push_back(std::move(further));
    // A way into another view is the same whatever is selected.
    if (slot == 0 && viewName() != name) return;
  }
}

void Surveyor::tryLock(const Way& way) {
  for (const auto answer : {&LockData::pass_array, &LockData::second_pass_array}) {
    if (!in_place_) walkTo(way);
    const auto* scene = game_.player().find<Scene>();
    const Lock* lock = scene ? scene->currentLock() : nullptr;
    const auto isControl = [lock](const auto& target) {
      return lock->isControl(target.clip->name());
    };
    if (!lock || std::ranges::none_of(game_.player().targets(), isControl)) return;

    const LockData& data = state_.lock(lock->name());
    const bool has_flag = data.second_pass_array.empty();
    if ((data.*answer).empty() || (has_flag && state_.solved(data.name))) return;
    if (!enterCode(game_.player(), *lock, game_.state(), data.*answer)) return;
    if (has_flag && !game_.state().solved(data.name)) {
      survey_.faults.insert(data.name + " does not open to its answer");
    }
    recordMove();
    in_place_ = false;
  }
}

void Surveyor::collectKeyItems() {
  Player& player = game_.player();
  const Clip& bar = player.clip("keyitem_mc");
  while (bar.playing()) {
    player.waitUntil([&] { return !bar.playing(); });
    player.tap(player.canTap("escape_key_btn") ? "escape_key_btn" : "keyitem_get_btn");
  }
}

/// Notes where the last action led, if it changed the game.
bool Surveyor::recordMove() {
  if (game_.player().find<EndingScreen>()) {
    in_place_ = false;
    return survey_.ends = true;
  }
  if (essence(game_.state()) == state_) return false;
  in_place_ = false;
  const std::string where = viewName();
  collectKeyItems();
  // Some targets show only just after an action.
  inspectView();
  if (viewer_) viewer_(game_, viewName());

  const PlayState after = essence(game_.state());
  const bool saves = dynamic_cast<SavedPlayBody*>(&game_.body());
  if (saves && essence(saveDataReadCheck(*after.episode, game_.body().wrapper().slot())) != after) {
    survey_.faults.insert(where + ": a change was not saved");
  }
  survey_.next.insert(after);
  return true;
}

}  // namespace mirabont
