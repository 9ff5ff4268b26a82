/*
 * Builds questions about the play state as closures that can be combined. Each captures its names
 * or parts by value, so a Condition does not depend on what it was made from, and nothing is
 * looked up until holds() runs.
 */
#include "engine/condition.h"

namespace mirabont {

// When a is false, b is not asked, so a lookup in b that would throw is not reached.
Condition operator&&(Condition a, Condition b) {
  return {[=](const PlayState& s) { return a.holds(s) && b.holds(s); }};
}

Condition operator||(Condition a, Condition b) {
  return {[=](const PlayState& s) { return a.holds(s) || b.holds(s); }};
}

Condition operator!(Condition a) {
  return {[=](const PlayState& s) { return !a.holds(s); }};
}

Condition got(std::string item) {
  return {[=](const PlayState& s) { return s.checkerGetItem(item); }};
}

Condition used(std::string item) {
  return {[=](const PlayState& s) { return s.checkerUsedItem(item); }};
}

Condition selected(std::string item) {
  return {[=](const PlayState& s) { return s.checkerUsingItem(item); }};
}

Condition stateIs(std::string item, int state) {
  return {[=](const PlayState& s) { return s.itemState(item) == state; }};
}

Condition keyitem(int k) {
  return {[=](const PlayState& s) { return s.checkerGetKeyitem(k); }};
}

Condition solved(std::string lock) {
  return {[=](const PlayState& s) { return s.solved(lock); }};
}

Condition flagged(std::string flag) {
  return {[=](const PlayState& s) { return s.flag(flag); }};
}

}  // namespace mirabont
