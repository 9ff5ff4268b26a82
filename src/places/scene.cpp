/*
 * Runs a close-up as a set of declared views, taps and locks, set up in start() and then driven by
 * input. A tap goes to the current view's lock first, then to the declared taps, and ends in an
 * Action, a closure that reads the play state only when it is called. Input and cues pass through
 * perform(), which then redraws the room, so actions change state and leave the drawing to rule().
 * While cues_ holds anything a run is on, and the view's listeners ignore input.
 */
#include "places/scene.h"

#include <ranges>

#include "places/lock.h"
#include "places/room.h"
#include "platform/instance_name.h"
#include "platform/stage.h"

namespace mirabont {
namespace {

// Calling an empty std::function throws, and optional branches such as the default otherwise are
// empty.
void call(const Action& action) {
  if (action) action();
}

}  // namespace

Action operator+(Action first, Action second) {
  return [=] {
    call(first);
    call(second);
  };
}

Scene::Scene() : views_{{kMain, {}}} {}

Scene::~Scene() = default;

void Scene::start() {
  declare();
  perform(go(kMain));
}

void Scene::view(const std::string& label, View view) {
  views_[label] = std::move(view);
  if (label != kMain) onTap(label + "_btn", go(label));
}

void Scene::pictures(const std::vector<std::string>& labels, const std::string& back) {
  for (const auto& label : labels) view(label, {.back = back});
}

void Scene::onTap(std::string pattern, Action action) {
  taps_.push_back({std::move(pattern), std::move(action)});
}

void Scene::object(std::string pattern, ViewRule rule) {
  objects_ = objects_.with(std::move(pattern), std::move(rule));
}

void Scene::addLock(std::unique_ptr<Lock> lock) {
  if (std::ranges::find(locks_, lock->view(), &Lock::view) != locks_.end()) {
    breach("the view " + lock->view() + " has a lock already");
  }
  locks_.push_back(std::move(lock));
}

Lock* Scene::currentLock() const {
  const auto found = std::ranges::find(locks_, current_, &Lock::view);
  return found == locks_.end() ? nullptr : found->get();
}

ViewRule Scene::rule() const {
  const ViewRule& look = passing_look_ ? *passing_look_ : views_.at(current_).draw;
  const Lock* lock = currentLock();
  return objects_.with(viewClip(), lock ? lock->withDisplay(look) : look);
}

void Scene::systemZoomPlaceMoveSet(const std::string& label) {
  if (!views_.contains(label)) breach("no view " + label + " is declared");
  show(label);
  // viewClip(), wayBack() and currentLock() all read current_, so it changes before they are used
  // below.
  current_ = label;
  passing_look_.reset();
  wayBack().setClearMargin(kBackArrowMargin);
  if (label == kMain) {
    ancestor<Room>().placeZoomBackBtnSet();
  } else {
    wayBack().onTap([this](Clip&) { perform([this] { movePrevBtnClick(); }); });
  }

  // During a run the view hears nothing.
  const auto listen = [this](PointerEvent event, auto handler) {
    // The check is made when the event arrives, so listeners can stay in place through a run.
    viewClip().listen(event, [this, handler](Clip& target) {
      if (!running()) perform([&] { handler(target.name()); });
    });
  };
  listen(PointerEvent::Tap, [this](const std::string& name) { placeClick(name); });
  Lock* lock = currentLock();
  if (!lock) return;
  lock->reset();
  listen(PointerEvent::Press, [lock](const std::string& name) { lock->press(name); });
  for (const auto event : {PointerEvent::Release, PointerEvent::RollOut}) {
    listen(event, [lock](const std::string&) { lock->release(); });
  }
}

void Scene::movePrevBtnClick() {
  const View& left = views_.at(current_);
  systemZoomPlaceMoveSet(left.back);
  // Set after the move, which clears any passing look; perform() draws only once both are done.
  passing_look_ = left.back_shows;
}

void Scene::placeClick(const std::string& name) {
  if (Lock* lock = currentLock(); lock && lock->isControl(name)) return lock->tap(name);
  // Backwards, so that the latest matching declaration wins; a match also keeps the built-in
  // rattle and key item handling from running.
  for (const Tap& tap : std::views::reverse(taps_)) {
    if (const auto number = matchName(tap.pattern, name)) {
      tapped_name_ = name;
      tapped_number_ = *number;
      return call(tap.action);
    }
  }
  if (name.ends_with("_locked_btn")) body().soundPlaySet("se_lock01");
  if (matchName("keyitem_#_btn", name) || matchName("keyitem#_btn", name)) {
    body().keyitemGetCheck(nameNumber(name));
  }
}

void Scene::perform(const Action& action) {
  call(action);
  // The action may have taken the scene off the stage, leaving no room to redraw.
  if (onStage()) ancestor<Room>().viewRoomAllCheck();
}

Action Scene::sound(std::string id) {
  return [=, this] { body().soundPlaySet(id); };
}

Action Scene::save() {
  return [this] { body().refreshDataCheck(); };
}

Action Scene::go(std::string view) {
  return [=, this] { systemZoomPlaceMoveSet(view); };
}

Action Scene::reveal(ViewRule look, std::string id) {
  return [=, this] { passing_look_ = look; } + sound(std::move(id));
}

Action Scene::restore(std::string id) {
  return [this] { passing_look_.reset(); } + sound(std::move(id));
}

Action Scene::take(std::string item) {
  return [=, this] { body().itemGetSet(item); };
}

Action Scene::expend(std::string item, int state) {
  return [=, this] {
    body().itemStateSet(item, state);
    body().itemUsedSet();
  };
}

Action Scene::spend(std::string item, std::string id, int state) {
  return expend(std::move(item), state) + sound(std::move(id)) + save();
}

Action Scene::use(std::string item, std::string id, Action otherwise) {
  return when(selected(item), spend(item, std::move(id)), std::move(otherwise));
}

Action Scene::unlockWith(std::string key, Action open) {
  // Three cases: a selected key is spent, a used one runs open, and otherwise only se_lock01
  // sounds.
  return use(key, "se_unlock01", when(used(key), std::move(open), sound("se_lock01")));
}

Action Scene::raise(std::string flag, std::string id) {
  return [=, this] {
    state().setFlag(flag);
    body().soundPlaySet(id);
    body().refreshDataCheck();
  };
}

Action Scene::when(Condition condition, Action then, Action otherwise) {
  // The condition is tested when the action runs, so it sees what earlier actions in a sum have
  // changed.
  return [=, this] { call(condition.holds(state()) ? then : otherwise); };
}

Action Scene::run(Run run) {
  std::vector<int> frames;
  for (const auto& [frame, action] : run.cues) frames.push_back(frame);
  return [=, this] {
    // Art retimed under the cues fails here, before the view is left waiting for ever.
    mirabont::checkRun(viewClip().symbol(), viewClip().path(), run.from, frames);
    if (!dynamic_cast<RunClip*>(&viewClip())) viewClip().breach("a run needs a RunClip");
    viewClip().playFrom(run.from);
    // The way back does not check running() itself; hiding it is what keeps the view from being
    // left during a run.
    wayBack().setVisible(false);
    cues_ = run.cues;
  };
}

void Scene::checkRun(const std::string& view, const FrameRef& from,
                     std::span<const int> cues) const {
  const auto label = std::ranges::find(symbol().labels, view, &Label::name);
  if (label == symbol().labels.end()) breach("no view " + view);
  const std::string name = view == kMain ? "main_mc" : "zoom_mc";
  for (const Element& element : symbol().elements) {
    // The view need not be on show yet, so its clip is sought in the symbol. The frame test picks
    // among elements that share a name: for a label on frame 5, the one whose bit 5 is set.
    if (element.kind == Element::Kind::Child && element.name == name &&
        element.frames[label->frame]) {
      return mirabont::checkRun(stage().library()[element.symbol], path() + "/" + name + "@" + view,
                                from, cues);
    }
  }
  breach("the view " + view + " has no " + name);
}

void Scene::runReached(int frame) {
  // Taken out before it runs, so the last cue finds the run over and may start another. With cues
  // on 12 and 30, frame 12 leaves the run going; frame 30 stops the clip, then acts.
  const auto cue = cues_.extract(frame);
  if (!cue) return;
  if (!running()) {
    viewClip().stop();
    wayBack().setVisible(true);
  }
  perform(cue.mapped());
}

void RunClip::enterFrame(int frame) { ancestor<Scene>().runReached(frame); }

}  // namespace mirabont
