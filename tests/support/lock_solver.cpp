/*
 * Turns a lock's answer into taps on the game. enterCode matches the lock to its concrete kind,
 * and the Solver overload for that kind either steps controls until the state shows the answer,
 * puts items in their places, or types the symbols in order. Each tap goes through Solver::tap,
 * which settles the player before the state is read again.
 */
#include "support/lock_solver.h"

#include <fmt/core.h>

#include "places/counter_lock.h"
#include "places/item_locks.h"
#include "places/keypad_lock.h"
#include "places/press_order_lock.h"
#include "places/sequence_lock.h"
#include "places/wheel_lock.h"
#include "support/walkthrough.h"

namespace mirabont {
namespace {

// Fills the first placeholder: "#" takes the number in decimal, "?" the character with that code.
// So "n#_btn" with 12 gives "n12_btn", and "k?_btn" with 65 gives "kA_btn". The pattern must hold
// one of the two.
std::string controlName(std::string pattern, int symbol) {
  const auto at = pattern.find_first_of("#?");
  return pattern.replace(
      at, 1,
      pattern[at] == '#' ? std::to_string(symbol) : std::string(1, static_cast<char>(symbol)));
}

class Solver {
 public:
  Solver(Player& player, const PlayState& state, const Code& code)
      : player_(player), state_(state), code_(code) {}

  bool enter(const WheelLock& lock) {
    // The control ignores the sign of the excess: one wheel is tapped until it comes round to its
    // answer.
    stepEach(lock, [&](int) { return lock.spec.wheels; });
    return confirm(lock.spec.ok);
  }
  bool enter(const CounterLock& lock) {
    stepEach(lock, [&](int excess) { return excess > 0 ? lock.spec.out : lock.spec.in; });
    return confirm(lock.spec.ok);
  }
  bool enter(const SlotLock& lock) {
    // Items are looked up before the first tap, so a false result leaves the game untouched. The
    // code counts items from 1.
    for (const int item : code_) {
      if (!slotOf(lock.spec.items.at(item - 1))) return false;
    }
    for (int slot = 1; slot <= std::ssize(code_); ++slot) {
      place(lock.spec.items.at(code_[slot - 1] - 1), controlName(lock.spec.slots, slot));
    }
    return confirm(lock.spec.ok);
  }
  bool enter(const HolderLock& lock) {
    if (!std::ranges::all_of(lock.spec.items, [this](const auto& i) { return slotOf(i); }))
      return false;
    // With the code 2, 3, 1, ByHolder puts item 2 into holder 1; otherwise item 1 goes to holder
    // 2.
    const bool by_holder = lock.spec.index == HolderLock::Index::ByHolder;
    for (int n = 1; n <= std::ssize(code_); ++n) {
      place(lock.spec.items.at((by_holder ? code_[n - 1] : n) - 1),
            controlName(lock.spec.holders, by_holder ? n : code_[n - 1]));
    }
    return confirm(lock.spec.ok);
  }
  bool enter(const KeypadLock& lock) { return type(lock.spec.keys) && confirm(lock.spec.ok); }
  bool enter(const PressOrderLock& lock) {
    return type(lock.spec.buttons) && confirm(lock.spec.ok);
  }
  bool enter(const SequenceLock& lock) { return type(lock.spec.buttons); }

 private:
  void tap(const std::string& target) {
    player_.tap(target);
    settle(player_);
  }
  bool confirm(const std::string& ok) {
    if (!ok.empty()) tap(ok);
    return true;
  }
  bool type(const std::string& pattern) {
    for (const int symbol : code_) tap(controlName(pattern, symbol));
    return true;
  }
  void stepEach(const Lock& lock, const auto& control) {
    constexpr int kMostSteps = 20;
    for (int n = 1; n <= std::ssize(code_); ++n) {
      // Read anew after every tap, so state_ must refer to the live game state, not to a copy. A
      // setting of 5 with an answer of 3 gives 2, and a counter then taps its "out" control.
      const auto excess = [&] { return state_.setting(lock.name())[n - 1] - code_[n - 1]; };
      for (int steps = 0; excess() != 0; ++steps) {
        if (steps == kMostSteps) throw PlayError(lock.name() + " cannot be set to its answer");
        tap(controlName(control(excess()), n));
      }
    }
  }
  int slotOf(const std::string& item) const {
    for (const int slot : heldSlots(state_)) {
      if (state_.menuItem(slot) == item) return slot;
    }
    // Slots count from 1, so 0 is free to mean "not held", and callers test it as a boolean.
    return 0;
  }
  void place(const std::string& item, const std::string& target) {
    if (!state_.checkerUsingItem(item)) tap(fmt::format("m{}_btn", slotOf(item)));
    tap(target);
  }

  Player& player_;
  const PlayState& state_;
  const Code& code_;
};

// The first kind that fits wins, so a kind derived from another in the list would have to stand
// before it.
template <class Kind, class... Others>
bool enterAs(Solver& solver, const Lock& lock) {
  if (const auto* kind = dynamic_cast<const Kind*>(&lock)) return solver.enter(*kind);
  if constexpr (sizeof...(Others) > 0) return enterAs<Others...>(solver, lock);
  throw PlayError(lock.name() + " is of a kind that the solver does not know");
}

}  // namespace

bool enterCode(Player& player, const Lock& lock, const PlayState& state, const Code& code) {
  Solver solver(player, state, code);
  return enterAs<WheelLock, CounterLock, SlotLock, HolderLock, KeypadLock, PressOrderLock,
                 SequenceLock>(solver, lock);
}

std::vector<int> heldSlots(const PlayState& state) {
  std::vector<int> slots;
  for (int slot = 1; slot <= std::ssize(state.episode->slots); ++slot) {
    if (state.itemState(state.menuItem(slot)) == kHeld) slots.push_back(slot);
  }
  return slots;
}

}  // namespace mirabont
