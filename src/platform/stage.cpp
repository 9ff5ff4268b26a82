#include "platform/stage.h"

#include <fmt/core.h>

namespace mirabont {
namespace {

/// Sets a value for as long as it lives, and then puts back the old one, however it is left.
template <class T>
class Restore {
 public:
  Restore(T& value, T during) : value_(value), before_(std::exchange(value, during)) {}
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;
  ~Restore() { value_ = before_; }

 private:
  T& value_;
  T before_;
};

}  // namespace

Stage::Stage(const ArtLibrary& library, const ClipRegistry& registry, ErrorHandler on_error)
    : library_(library), registry_(registry), on_error_(std::move(on_error)) {}

Clip& Stage::open(std::string_view class_name) {
  root_ = create(exported(class_name), nullptr, "");
  deliver([this] { runDueScripts(); });
  return *root_;
}

SymbolId Stage::exported(std::string_view class_name) const {
  const auto found = library_.exports.find(class_name);
  if (found == library_.exports.end()) {
    throw ContractError(fmt::format("the art library has no clip {}", class_name));
  }
  return found->second;
}

std::unique_ptr<Clip> Stage::create(SymbolId id, Clip* parent, const std::string& name) {
  const Symbol& symbol = library_[id];
  const auto* factory = registry_.find(symbol.class_name);
  if (!factory && !symbol.class_name.empty()) {
    on_error_(ContractError(fmt::format("no class is registered as {}", symbol.class_name)));
  }
  auto clip = factory ? (*factory)() : std::make_unique<Clip>();
  clip->stage_ = this;
  clip->parent_ = parent;
  clip->symbol_ = &symbol;
  clip->name_ = name;
  clip->on_stage_ = !parent || parent->on_stage_;
  clip->playing_ = clip->on_stage_ && symbol.playback != Symbol::Playback::Rest;
  clip->setButton(name.ends_with("_btn"));
  clip->buildFrame();
  return clip;
}

void Stage::scheduleScripts(Clip& clip) {
  if (!std::exchange(clip.script_due_, true)) due_scripts_.push_back(&clip);
}

void Stage::runDueScripts() {
  if (in_script_) return;
  const Restore restore(in_script_, true);
  while (!due_scripts_.empty()) {
    Clip* clip = due_scripts_.front();
    due_scripts_.pop_front();
    guarded([clip] { clip->runScripts(); }, clip);
  }
}

void Stage::guarded(const std::function<void()>& action, const Clip* clip) {
  // The stage's own state is restored on the way out whatever passes (see Restore), so an error
  // handler that throws, as a test's may, leaves the stage as sound as one that returns.
  const auto where = [clip] { return clip ? clip->path() : std::string("an outside event"); };
  try {
    action();
  } catch (const ContractError& error) {
    on_error_(error);
  } catch (const std::exception& error) {
    // Any other failure of one script or event is survived in the same way: the rest goes on.
    on_error_(ContractError(fmt::format("{}: {}", where(), error.what())));
  } catch (...) {
    on_error_(ContractError(fmt::format("{}: an unknown exception", where())));
  }
}

void Stage::deliver(const std::function<void()>& event) {
  {
    const Restore restore(event_depth_, event_depth_ + 1);
    guarded(event);
    if (event_depth_ > 1) return;
  }
  for (Clip** clip : {&hovered_, &pressed_}) {
    if (*clip && !(*clip)->onStage()) *clip = nullptr;
  }
  removed_.clear();
}

void Stage::tick() {
  if (frame_rate_ == 0) return;
  deliver([this] {
    // Only what was there when the frame began takes part, so every frame is shown once.
    const std::vector<Clip*> clips = root_->subtree();
    for (Clip* clip : clips) clip->moved_this_tick_ = !clip->playing_;
    for (Clip* clip : clips) {
      if (clip->playing_ && !clip->moved_this_tick_) guarded([clip] { clip->advance(); }, clip);
    }
    for (Clip* clip : clips) {
      // A copy, since a callback may end or replace itself.
      if (const auto callback = clip->every_frame_) guarded(callback, clip);
    }
  });
}

Clip* Stage::targetAt(Point at) const {
  Clip* target = nullptr;
  for (const HitArea& hit : hitAreas()) {
    if (hit.contains(at)) target = hit.clear_band ? nullptr : hit.target;
  }
  return target;
}

Clip* Stage::hover(Clip* target) {
  if (Clip* left = std::exchange(hovered_, target); left != target) {
    dispatch(PointerEvent::RollOut, left);
  }
  return target;
}

void Stage::pointerMove(Point at) {
  pointer_ = at;
  deliver([&] { hover(targetAt(at)); });
}

void Stage::pointerDown(Point at) {
  pointer_ = at;
  deliver([&] {
    pressed_ = hover(targetAt(at));
    dispatch(PointerEvent::Press, pressed_);
  });
}

void Stage::pointerUp(Point at) {
  pointer_ = at;
  deliver([&] {
    Clip* target = hover(targetAt(at));
    const bool tapped = std::exchange(pressed_, nullptr) == target;
    dispatch(PointerEvent::Release, target);
    if (tapped) dispatch(PointerEvent::Tap, target);
  });
}

void Stage::pointerCancel() {
  pressed_ = nullptr;
  deliver([this] { hover(nullptr); });
}

bool Stage::showsHandCursor() const {
  for (const Clip* clip = targetAt(pointer_); clip; clip = clip->parent_) {
    if (clip->button_mode_) return true;
  }
  return false;
}

void Stage::dispatch(PointerEvent event, Clip* target) {
  if (!target || !target->onStage()) return;
  for (Clip* clip = target; clip; clip = clip->parent_) {
    // A copy, since a listener may end or replace itself.
    if (const auto listener = clip->listeners_[static_cast<std::size_t>(event)]) {
      guarded([&] { listener(*target); }, clip);
    }
  }
}

}  // namespace mirabont
