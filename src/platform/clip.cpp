/*
 * Moves clips through their timelines and keeps children, scripts and looks in step with the
 * current frame. show(), playFrom() and advance() meet in goTo(), which has buildFrame() retire
 * the children that the new frame lacks and create those it needs, and then lets the stage run the
 * scripts that are due. Clips that leave pass through retire(), which hands them to the stage and
 * clears on_stage_; after that goTo(), listen() and onEveryFrame() change nothing on them.
 */
#include "platform/clip.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/stage.h"

namespace mirabont {

void checkRun(const Symbol& symbol, std::string_view where, const FrameRef& from,
              std::span<const int> cues) {
  int first = from.number;
  if (!from.label.empty()) {
    const auto found = std::ranges::find(symbol.labels, from.label, &Label::name);
    if (found == symbol.labels.end()) {
      throw ContractError(fmt::format("{}: no label \"{}\" for a run", where, from.label));
    }
    first = found->frame;
  }
  if (first < 1 || first > symbol.frame_count) {
    throw ContractError(fmt::format("{}: no frame {} for a run", where, first));
  }
  // The search starts one past the first frame because a stop acts on arrival, so a stop on the
  // first frame does not hold the run. With 10 frames and stops on 1 and 6, a run from 1 rests on
  // 6 and cues 1 to 6 pass. From frame 10, min() brings 11 back to 10.
  int rest = first + 1;
  while (rest < symbol.frame_count && !symbol.stops[rest]) ++rest;
  rest = std::min(rest, symbol.frame_count);
  for (const int cue : cues) {
    if (cue < first || cue > rest) {
      throw ContractError(fmt::format("{}: frame {} is not on the run from frame {} to {}", where,
                                      cue, first, rest));
    }
  }
}

std::string Clip::path() const {
  const std::string& own = name_.empty() ? symbol_->class_name : name_;
  const std::string at = label().empty() ? std::to_string(frame_) : std::string(label());
  return fmt::format("{}/{}{}", parent_ ? parent_->path() : "", own,
                     symbol_->frame_count > 1 ? "@" + at : "");
}

std::vector<Clip*> Clip::children() const {
  std::vector<Clip*> all;
  for (const auto* list : {&placed_, &added_}) {
    for (const auto& clip : *list) {
      if (clip) all.push_back(clip.get());
    }
  }
  return all;
}

std::vector<Clip*> Clip::subtree() {
  std::vector<Clip*> all;
  const auto visit = [&all](const auto& self, Clip& clip) -> void {
    all.push_back(&clip);
    for (const auto* list : {&clip.placed_, &clip.added_}) {
      for (const auto& child : *list) {
        if (child) self(self, *child);
      }
    }
  };
  visit(visit, *this);
  return all;
}

// Searches only the children that the art places. Clips from addChild() have no name and are
// reached by the reference it returned.
Clip* Clip::findChild(std::string_view name) const {
  for (const auto& clip : placed_) {
    if (clip && clip->name_ == name) return clip.get();
  }
  return nullptr;
}

Clip& Clip::child(std::string_view name) const {
  if (Clip* found = findChild(name)) return *found;
  breach(fmt::format("no child {}", name));
}

Clip& Clip::addChild(std::string_view class_name) {
  Clip& clip = *added_.emplace_back(stage_->create(stage_->exported(class_name), this, ""));
  stage_->runDueScripts();
  return clip;
}

void Clip::removeChild(Clip& child) {
  const auto found = std::ranges::find(added_, &child, &std::unique_ptr<Clip>::get);
  if (found == added_.end()) breach("asked to remove a clip that was not added to it");
  // Taken out of the list before retire() runs leave(), since a leave() that adds or removes
  // children here would invalidate the iterator.
  auto leaving = std::move(*found);
  added_.erase(found);
  retire(leaving);
}

std::string_view Clip::label() const {
  std::string_view current;
  // The last match wins, which relies on the labels being in frame order: with labels on 1 and 10,
  // frame 9 gives the first and frame 12 the second.
  for (const Label& label : symbol_->labels) {
    if (label.frame <= frame_) current = label.name;
  }
  return current;
}

bool Clip::hasLabel(std::string_view label) const {
  return std::ranges::find(symbol_->labels, label, &Label::name) != symbol_->labels.end();
}

void Clip::show(const FrameRef& frame) { goTo(frame, false); }

void Clip::playFrom(const FrameRef& frame) { goTo(frame, true); }

int Clip::resolve(const FrameRef& frame) const {
  if (frame.label.empty()) {
    if (frame.number >= 1 && frame.number <= symbol_->frame_count) return frame.number;
    breach(fmt::format("no frame {}", frame.number));
  }
  const auto found = std::ranges::find(symbol_->labels, frame.label, &Label::name);
  if (found == symbol_->labels.end()) breach(fmt::format("no label \"{}\"", frame.label));
  return found->frame;
}

void Clip::goTo(const FrameRef& frame, bool playing) {
  // Resolved first, so a missing frame or label throws even for a clip that has left the tree.
  const int target = resolve(frame);
  if (!on_stage_) return;
  playing_ = playing;
  moved_this_tick_ = true;
  // Sending a clip to the frame it is on sets the two flags above and no more: nothing is rebuilt
  // and no script is scheduled.
  if (target == frame_) return;
  frame_ = target;
  buildFrame();
  stage_->runDueScripts();
}

// With 4 frames, a loop goes from 4 to 1, while a clip that does not loop ceases to play on
// reaching 4. goTo() sets playing_ before the new frame's script runs, so an enterFrame() that
// calls play() or stop() has the last word.
void Clip::advance() {
  const bool loops = symbol_->playback == Symbol::Playback::Loop;
  const int last = symbol_->frame_count;
  const int next = frame_ < last ? frame_ + 1 : (loops ? 1 : last);
  goTo(next, !symbol_->stops[next] && (loops || next < last));
}

void Clip::buildFrame() {
  stage_->markChanged();
  const auto& elements = symbol_->elements;
  placed_.resize(elements.size());
  // The old frame goes before the new one comes, so that what a clip undoes on leaving cannot undo
  // the work of its successor.
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (placed_[i] && !elements[i].frames[frame_]) retire(placed_[i]);
  }
  // Not before now: a leaving clip may show some frame, which runs every script that is due.
  stage_->scheduleScripts(*this);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    if (element.kind != Element::Kind::Child || !element.frames[frame_]) continue;
    const bool animated = element.poses.size() > 1;
    // A child that stays keeps its Clip and its state. With a single pose it is left alone, so a
    // position or alpha set by code survives; an animated one takes the art's pose on each new
    // frame, poses[4] on frame 5.
    if (placed_[i] && !animated) continue;
    if (!placed_[i]) placed_[i] = stage_->create(element.symbol, this, element.name);
    placed_[i]->pose_ = element.poses[animated ? frame_ - 1 : 0];
  }
}

void Clip::runScripts() {
  // Cleared before start(), so that finding it set afterwards means start() moved the clip. If
  // start() on frame 1 shows frame 5, enterFrame(1) is skipped and the script scheduled for frame
  // 5 runs instead.
  script_due_ = false;
  if (!on_stage_) return;
  if (!std::exchange(started_, true)) start();
  // A start() that moved the clip on has scheduled the new frame's script.
  if (on_stage_ && !script_due_) enterFrame(frame_);
}

void Clip::retire(std::unique_ptr<Clip>& child) {
  const std::vector<Clip*> leaving = child->subtree();
  stage_->keepUntilIdle(std::move(child));
  stage_->markChanged();
  // The whole branch is taken off the stage before the first leave() runs, so no leave() can send
  // one of these clips to another frame.
  for (Clip* clip : leaving) {
    clip->on_stage_ = clip->playing_ = false;
    clip->listeners_ = {};
    clip->every_frame_ = nullptr;
    clip->lifeline_.reset();
  }
  for (Clip* clip : leaving) {
    if (clip->started_) stage_->guarded([clip] { clip->leave(); }, clip);
  }
}

void Clip::setVisible(bool visible) {
  if (std::exchange(visible_, visible) != visible) stage_->markChanged();
}

void Clip::setPose(const Pose& pose) {
  if (std::exchange(pose_, pose) != pose) stage_->markChanged();
}

void Clip::setAlpha(double alpha) { setPose({matrix(), alpha}); }

void Clip::setPosition(Point position) {
  const Matrix& m = matrix();
  setPose({{m.a, m.b, m.c, m.d, position.x, position.y}, alpha()});
}

// Replaces the whole linear part of the matrix, so a rotation or skew from the art is lost;
// position and alpha stay.
void Clip::setScale(double scale) {
  setPose({{scale, 0, 0, scale, matrix().tx, matrix().ty}, alpha()});
}

Matrix Clip::toStage() const { return parent_ ? parent_->toStage() * matrix() : matrix(); }

Rect Clip::bounds() const {
  Rect box = bitmap_ ? bitmap_area_ : Rect{};
  for (const Element& element : symbol_->elements) {
    if (element.frames[frame_]) box = box.united(element.area);
  }
  for (const Clip* clip : children()) box = box.united(clip->bounds());
  return matrix().map(symbol_->crop ? box.intersected(*symbol_->crop) : box);
}

void Clip::setBitmap(std::shared_ptr<const Bitmap> bitmap, const Rect& area) {
  bitmap_ = std::move(bitmap);
  bitmap_area_ = area;
  stage_->markChanged();
}

void Clip::listen(PointerEvent event, Listener listener) {
  if (on_stage_) listeners_[static_cast<std::size_t>(event)] = std::move(listener);
}

bool Clip::listensTo(PointerEvent event) const {
  return listeners_[static_cast<std::size_t>(event)] != nullptr;
}

void Clip::onEveryFrame(std::function<void()> callback) {
  if (on_stage_) every_frame_ = std::move(callback);
}

std::weak_ptr<const void> Clip::lifeline() const {
  // Off the stage no lifeline is made, and the empty pointer returned counts as expired, so a
  // handler wrapped then does nothing from the outset.
  if (on_stage_ && !lifeline_) lifeline_ = std::make_shared<const bool>(true);
  return lifeline_;
}

Point Clip::pointerPosition() const { return toStage().inverted().map(stage_->pointer()); }

void Clip::breach(const std::string& what) const {
  throw ContractError(fmt::format("{}: {}", path(), what));
}

}  // namespace mirabont
