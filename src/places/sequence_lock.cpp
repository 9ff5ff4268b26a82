/*
 * Collects directions in entry_ in one of three styles, each adding the direction first and
 * reaching count() when it is complete; entry_ is compared once full.
 */
#include "places/sequence_lock.h"

#include <fmt/core.h>

#include <utility>

#include "platform/instance_name.h"

namespace mirabont {

SequenceLock::SequenceLock(Scene& scene, Spec spec)
    : EntryLock(scene, spec.name, spec.view, {spec.buttons}), spec(std::move(spec)) {
  // Read through this->, because the parameter spec has been moved from by now.
  for (const auto& [direction, end] : this->spec.run_ends) {
    scene.checkRun(this->spec.view, label(direction), {&end, 1});
  }
}

void SequenceLock::reset() {
  EntryLock::reset();
  holding_ = false;
}

std::string SequenceLock::label(int direction) const {
  const bool lettered = spec.buttons.find('?') != std::string::npos;
  // A '?' button yields a character code, so 76 becomes "L"; otherwise the number itself is
  // written, 3 as "3".
  return spec.label_prefix +
         (lettered ? std::string(1, static_cast<char>(direction)) : std::to_string(direction));
}

ViewRule SequenceLock::withDisplay(const ViewRule& look) const {
  // holding_ is set only after press() has added an entry, so back() has one to read.
  const ViewRule device = holding_ ? ViewRule(label(entry_.back())) : look;
  return device.with(spec.lamp, static_cast<int>(entry_.size()) + 1)
      .with(spec.buttons, ViewRule([this](Clip& button, const PlayState&) {
              button.setVisible(!scene_.running());
            }));
}

void SequenceLock::tap(std::string_view target) {
  if (spec.style == Style::Hold) return;
  entry_.push_back(*matchName(spec.buttons, target));
  if (spec.style == Style::Tap) return count();
  const auto run_end = spec.run_ends.find(entry_.back());
  if (run_end == spec.run_ends.end()) scene_.breach(fmt::format("{} has no run's end", target));
  scene_.run({label(entry_.back()), {{run_end->second, [this] { count(); }}}})();
}

void SequenceLock::press(std::string_view target) {
  if (spec.style != Style::Hold || holding_ || !isControl(target)) return;
  entry_.push_back(*matchName(spec.buttons, target));
  holding_ = true;
}

void SequenceLock::release() {
  // Release and RollOut may both arrive for one press; clearing the flag here counts it once.
  if (std::exchange(holding_, false)) count();
}

void SequenceLock::count() {
  if (full()) checkEntry(spec.opened);
}

}  // namespace mirabont
