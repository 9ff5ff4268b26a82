/*
 * Walks the graph of play states breadth first, in rounds. explore() has the whole frontier
 * surveyed in parallel, then a single thread merges the surveys and takes the states not met
 * before as the next frontier. pruned() keeps the graph small by fusing moves that only gain. Once
 * no new state turns up, findDeadEnds() searches the finished graph backwards from the endings.
 * The graph is written only between rounds, when no worker runs, so it needs no lock.
 */
#include "support/explorer.h"

#include <fmt/core.h>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "support/lock_solver.h"

namespace mirabont {
namespace {

// `next` holds the edges left after pruning, which may be one fused state instead of the moves
// surveyed.
struct Node {
  std::set<PlayState> next;
  bool ends = false;
  int hint = 0;
};
using Graph = std::map<PlayState, Node>;

/// Whether nothing at hand in `from` is gone in `to`, and no device was set that can be set again.
bool onlyGains(const PlayState& from, const PlayState& to) {
  // A held item must stay held and keep its slot; one that is spent, or that gives its slot to
  // another, rules the move out.
  for (const int slot : heldSlots(from)) {
    const std::string& item = from.menuItem(slot);
    if (to.menuItem(slot) != item || to.itemState(item) != kHeld) return false;
  }
  // A newly held item that no slot of `to` shows does not count as gained.
  for (const auto& [item, state] : to.item_array) {
    if (state == kHeld && from.itemState(item) != kHeld) {
      const auto slots = heldSlots(to);
      const auto shows = [&](int slot) { return to.menuItem(slot) == item; };
      if (std::ranges::none_of(slots, shows)) return false;
    }
  }
  // Turning a lock from 000 to 001 with no flag changed is no gain; the same turn passes if a flag
  // changes with it.
  return from.settings == to.settings || from.flags != to.flags;
}

/// `sum` with the changes that lead from `from` to `to`.
PlayState withChanges(PlayState sum, const PlayState& from, const PlayState& to) {
  // Entries equal in `from` and `to` are left alone, so what earlier moves put into `sum`
  // survives. A key of `to` that `from` lacks makes at() throw.
  const auto merge = [&](auto PlayState::*table) {
    for (const auto& [key, value] : to.*table) {
      if (value != (from.*table).at(key)) (sum.*table)[key] = value;
    }
  };
  merge(&PlayState::item_array);
  merge(&PlayState::flags);
  merge(&PlayState::settings);
  for (int i = 0; i < ITEM_MAX; ++i) sum.keyitem_array[i] |= to.keyitem_array[i];
  return sum;
}

// With moves that take a key, raise a flag and spend an item, the result is one state with both
// key and flag; spending is then tried from there.
std::set<PlayState> pruned(const PlayState& state, const std::set<PlayState>& next) {
  PlayState sum = state;
  for (const PlayState& move : next) {
    if (!onlyGains(state, move)) continue;
    const PlayState more = withChanges(sum, state, move);
    // The fifth key item must be found by a real move, which makes the escape key.
    if (more.checkerAllKeyitemGet() && !more.checkerGetItem(kEscapeKey)) continue;
    // Moves that gain on their own may clash once merged, as when a slot would change its item.
    // Then nothing is fused and every move stays an edge.
    if (!onlyGains(sum, more)) return next;
    sum = more;
  }
  return sum == state ? next : std::set{sum};
}

/// The states from which one that passes the test can be reached.
std::set<PlayState> leadingTo(const Graph& graph, const auto& test) {
  std::set<PlayState> good;
  // The -1 wraps to the largest size, so the first pass always runs. Passes repeat until one adds
  // nothing, which also copes with cycles.
  for (std::size_t before = -1; before != good.size();) {
    before = good.size();
    for (auto entry = graph.rbegin(); entry != graph.rend(); ++entry) {
      const auto& [state, node] = *entry;
      if (test(node) ||
          std::ranges::any_of(node.next, [&](const auto& s) { return good.contains(s); })) {
        good.insert(state);
      }
    }
  }
  return good;
}

// Settings are left out, so two states that differ only there read the same.
std::string describe(const PlayState& state) {
  std::string text;
  for (const auto& [item, value] : state.item_array)
    text += value ? fmt::format(" {}={}", item, value) : "";
  for (const auto& [flag, value] : state.flags) text += value ? " " + flag : "";
  for (int k = 1; k <= ITEM_MAX; ++k)
    text += state.checkerGetKeyitem(k) ? fmt::format(" keyitem{}", k) : "";
  return text;
}

void findDeadEnds(const Graph& graph, int last_hint, std::set<std::string>& faults) {
  const auto finishable = leadingTo(graph, [](const Node& n) { return n.ends; });
  const auto hintable =
      leadingTo(graph, [&](const Node& n) { return n.ends && n.hint == last_hint; });
  // The exchange runs only once the tests before it hold, so each kind of fault is told for the
  // first such state in map order.
  bool told_of_dead_end = false, told_of_hint = false;
  for (const auto& [state, node] : graph) {
    if (!finishable.contains(state) && !std::exchange(told_of_dead_end, true)) {
      faults.insert(
          fmt::format("the ending is out of reach at hint {} from{}", node.hint, describe(state)));
    }
    if (finishable.contains(state) && !hintable.contains(state) &&
        !std::exchange(told_of_hint, true)) {
      faults.insert(
          fmt::format("the hints get stuck at or after {} from{}", node.hint, describe(state)));
    }
  }
}

}  // namespace

Exploration explore(int episode, const Surveyor::Viewer& viewer) {
  std::mutex mutex;
  // Refers to the mutex and the viewer, so both must outlive the surveyors, which are declared
  // later and destroyed first.
  const Surveyor::Viewer one_at_a_time = [&](TestGame& game, const std::string& view) {
    const std::scoped_lock lock(mutex);
    viewer(game, view);
  };
  // hardware_concurrency() may return 0 when the count is unknown.
  std::vector<std::unique_ptr<Surveyor>> surveyors(
      std::max(1u, std::thread::hardware_concurrency()));
  for (auto& surveyor : surveyors) {
    surveyor = std::make_unique<Surveyor>(episode, viewer ? one_at_a_time : nullptr);
  }

  Graph graph;
  Survey all;
  for (std::vector frontier{surveyors[0]->newGame()}; !frontier.empty();) {
    std::vector<Survey> surveys(frontier.size());
    // Hands out each index once, so workers write to separate elements of `surveys`. With 3 states
    // and 8 surveyors, at least 5 workers find no work and finish.
    std::atomic<std::size_t> next = 0;
    std::vector<std::future<void>> workers;
    for (auto& surveyor : surveyors) {
      workers.push_back(std::async(std::launch::async, [&] {
        for (std::size_t i = next++; i < frontier.size(); i = next++)
          surveys[i] = surveyor->survey(frontier[i]);
      }));
    }
    // get() also rethrows what a worker threw.
    for (auto& worker : workers) worker.get();

    std::set<PlayState> found;
    for (std::size_t i = 0; i < frontier.size(); ++i) {
      Survey& survey = surveys[i];
      const Node& node =
          graph[frontier[i]] = {pruned(frontier[i], survey.next), survey.ends, survey.hint};
      found.insert(node.next.begin(), node.next.end());
      all.last_hint = survey.last_hint;
      all.faults.merge(survey.faults);
      all.near_back.merge(survey.near_back);
      all.declared.merge(survey.declared);
      all.reached.merge(survey.reached);
    }
    frontier.clear();
    std::ranges::copy_if(found, std::back_inserter(frontier),
                         [&](const auto& s) { return !graph.contains(s); });
  }

  findDeadEnds(graph, all.last_hint, all.faults);
  for (const auto& name : all.declared) {
    if (!all.reached.contains(name)) all.faults.insert(name + " is never reached");
  }
  return {graph.size(), std::move(all.faults), std::move(all.near_back)};
}

}  // namespace mirabont
