#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/art_library.h"
#include "platform/bitmap.h"

namespace mirabont {

class Clip;
class Stage;

/// Art and code disagree: a child, label, ancestor or class that the code counts on is missing.
class ContractError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// A frame of a clip, by number (from 1) or by label.
struct FrameRef {
  FrameRef(int number) : number(number) {}
  FrameRef(const char* label) : label(label) {}
  FrameRef(std::string_view label) : label(label) {}
  FrameRef(std::string label) : label(std::move(label)) {}

  int number = 0;
  std::string label;
};

/// Throws ContractError, naming `where`, unless the symbol has the frame `from` and every cue lies
/// on the run that plays from it: not before it, and not past the frame where that run comes to
/// rest. Code that acts on frames of a clip's run says so with this as it sets up, so that art
/// retimed under it fails at once, and not by leaving the view waiting for a frame that never
/// comes.
void checkRun(const Symbol& symbol, std::string_view where, const FrameRef& from,
              std::span<const int> cues);

enum class PointerEvent {
  Press,
  Release,
  Tap,      ///< Press and release on the same target.
  RollOut,  ///< The pointer has left the target.
};

/// A node of the display tree: a timeline of frames, each with its pictures, hit areas and
/// children. Subclasses, bound to the art by name (see ClipRegistry), give clips behaviour.
///
/// A clip that leaves the tree loses its listeners and stops, but stays alive, and can still find
/// its ancestors, until the running event or frame is over.
class Clip {
 public:
  /// Hears an event on a clip or on anything below it; `target` is what the pointer hit.
  using Listener = std::function<void(Clip& target)>;

  Clip() = default;
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
  virtual ~Clip() = default;

  // The tree.

  const std::string& name() const { return name_; }
  const Symbol& symbol() const { return *symbol_; }
  /// The names from the root down to this clip, with the frame of each, for error messages.
  std::string path() const;
  Stage& stage() const { return *stage_; }
  Clip* parent() const { return parent_; }
  bool onStage() const { return on_stage_; }
  /// The children on the current frame, from back to front.
  std::vector<Clip*> children() const;
  /// This clip and all below it, each before its children.
  std::vector<Clip*> subtree();

  Clip* findChild(std::string_view name) const;
  /// Throws ContractError when the current frame has no such child.
  Clip& child(std::string_view name) const;
  template <class T>
  T& child(std::string_view name) const {
    if (auto* typed = dynamic_cast<T*>(&child(name))) return *typed;
    breach("child " + std::string(name) + " is of the wrong class");
  }

  template <class T>
  T* findAncestor() const {
    for (Clip* clip = parent_; clip; clip = clip->parent_) {
      if (auto* typed = dynamic_cast<T*>(clip)) return typed;
    }
    return nullptr;
  }
  /// The nearest ancestor that is a T. Throws ContractError when there is none.
  template <class T>
  T& ancestor() const {
    if (auto* found = findAncestor<T>()) return *found;
    breach("an ancestor that it needs is missing");
  }

  /// Makes a clip of the art library and puts it in front of the children, on every frame.
  Clip& addChild(std::string_view class_name);
  /// Removes a child that addChild() made.
  void removeChild(Clip& child);

  // The timeline.

  int frame() const { return frame_; }
  /// The label on the current frame or the last one before it; empty if there is none.
  std::string_view label() const;
  bool hasLabel(std::string_view label) const;
  /// checkRun() for this clip.
  void checkRun(const FrameRef& from, std::initializer_list<int> cues) const {
    mirabont::checkRun(*symbol_, path(), from, {cues.begin(), cues.size()});
  }
  bool playing() const { return playing_; }
  /// Goes to the frame and rests there. Its children exist at once. Their scripts have run on
  /// return, or, when called from a script, run as soon as that script ends.
  void show(const FrameRef& frame);
  /// Like show(), but plays on: to a stop, or to the last frame unless the art makes it a loop.
  void playFrom(const FrameRef& frame);
  void play() { playing_ = on_stage_; }
  void stop() { playing_ = false; }

  // Looks.

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  double alpha() const { return pose_.alpha; }
  void setAlpha(double alpha);
  const Matrix& matrix() const { return pose_.matrix; }
  Point position() const { return {matrix().tx, matrix().ty}; }
  void setPosition(Point position);
  void setScale(double scale);
  /// From this clip's coordinates to the stage's.
  Matrix toStage() const;
  /// The box around the current frame's pictures and hit areas, in the parent's coordinates.
  Rect bounds() const;
  /// Draws a bitmap into `area`, in front of the clip's art. A null bitmap takes it away.
  void setBitmap(std::shared_ptr<const Bitmap> bitmap, const Rect& area);

  // Input. A clip has one listener of each kind: a new one replaces the old, an empty one ends it.

  void listen(PointerEvent event, Listener listener);
  void onPress(Listener listener) { listen(PointerEvent::Press, std::move(listener)); }
  void onTap(Listener listener) { listen(PointerEvent::Tap, std::move(listener)); }
  bool listensTo(PointerEvent event) const;
  void onEveryFrame(std::function<void()> callback);
  /// The pointer turns into a hand over this clip and all below it.
  void setButtonMode(bool on) { button_mode_ = on; }
  /// A button shows the hand, and is itself the target of whatever hits its children. Every clip
  /// whose name ends in "_btn" starts as one.
  void setButton(bool on) { button_mode_ = takes_childrens_input_ = on; }
  /// Switched off, a clip and all below it let input pass through.
  void setInputEnabled(bool on) { input_enabled_ = on; }
  /// Keeps a band this wide around each of the clip's tap areas clear of whatever lies under it:
  /// a press there reaches nothing, so a finger that misses this clip by a little sets off
  /// nothing else either.
  void setClearMargin(double margin) { clear_margin_ = margin; }
  double clearMargin() const { return clear_margin_; }
  /// Where the pointer last was, in this clip's coordinates.
  Point pointerPosition() const;

  // Services.

  /// Wraps a handler that a service outside the tree will call: the device's lifecycle, the web
  /// view's events, an advert service's answers. Like a listener it ends with the clip: once the
  /// clip has left the tree, or is gone, the handler does nothing, and answers with an empty value.
  template <class Handler>
  auto whileOnStage(Handler handler) const {
    return [alive = lifeline(), handler = std::move(handler)](auto&&... args) {
      using Answer = std::invoke_result_t<const Handler&, decltype(args)...>;
      if (alive.expired()) return Answer();
      return handler(std::forward<decltype(args)>(args)...);
    };
  }

  /// Throws a ContractError that names this clip.
  [[noreturn]] void breach(const std::string& what) const;

 protected:
  /// The first-frame script: runs once, after the parent's and before the children's.
  virtual void start() {}
  /// The frame scripts: runs whenever the clip arrives on a frame, by playing or by being sent.
  virtual void enterFrame(int /*frame*/) {}
  /// Runs when a started clip leaves the tree, parents first. Its ancestors are still there.
  virtual void leave() {}

 private:
  friend class Stage;
  friend class TreeWalk;

  int resolve(const FrameRef& frame) const;
  void goTo(const FrameRef& frame, bool playing);
  void advance();
  void buildFrame();
  void runScripts();
  void retire(std::unique_ptr<Clip>& child);
  void setPose(const Pose& pose);
  /// Lives while the clip is on the stage; the handlers of whileOnStage() hold it weakly.
  std::weak_ptr<const void> lifeline() const;

  Stage* stage_ = nullptr;
  Clip* parent_ = nullptr;
  const Symbol* symbol_ = nullptr;
  std::string name_;
  std::vector<std::unique_ptr<Clip>> placed_;  ///< By element; null where no child stands now.
  std::vector<std::unique_ptr<Clip>> added_;

  int frame_ = 1;
  bool playing_ = false;
  bool on_stage_ = true;
  bool started_ = false;
  bool script_due_ = false;
  bool moved_this_tick_ = false;

  Pose pose_;
  bool visible_ = true;
  std::shared_ptr<const Bitmap> bitmap_;
  Rect bitmap_area_;

  std::array<Listener, 4> listeners_;
  std::function<void()> every_frame_;
  mutable std::shared_ptr<const void> lifeline_;  ///< Made when first wanted.
  bool button_mode_ = false;
  bool takes_childrens_input_ = false;
  bool input_enabled_ = true;
  double clear_margin_ = 0;
};

/// Entry n, counted from 1, of a table that a number in the art picks from. A number with no entry
/// breaks the clip's contract.
template <class Table>
auto& numbered(const Clip& clip, Table& table, int n, std::string_view what) {
  if (n < 1 || static_cast<std::size_t>(n) > std::size(table)) {
    clip.breach("there is no " + std::string(what) + " " + std::to_string(n));
  }
  return table[static_cast<std::size_t>(n - 1)];
}

}  // namespace mirabont
