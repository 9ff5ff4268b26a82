#pragma once

#include <map>
#include <set>
#include <string>

#include "support/survey.h"

namespace mirabont {

struct Exploration {
  std::size_t states = 0;
  std::set<std::string> faults;
  std::map<std::string, std::string> near_back;  ///< As in Survey.
};

/// Surveys the play states that a new game can reach, on all cores, and finds dead ends, hints that
/// get stuck, and whatever the code declares that play never reaches.
///
/// Moves that only gain something cannot close any way, so they are all made at once. Every order
/// of the moves that spend or hide an item is tried. The viewer is called by one thread at a time.
Exploration explore(int episode, const Surveyor::Viewer& viewer = {});

}  // namespace mirabont
