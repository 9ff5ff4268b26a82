#pragma once

#include <map>
#include <set>
#include <string>

namespace mirabont {

/// A list of an episode's known faults of one kind, tests/episodes/epN/<file>, which its developer
/// empties as they are mended: one fault a line, "#" starting a comment.
class ToMend {
 public:
  ToMend(int episode, const std::string& file);

  /// Fails the test for every fault found that is not on the list, and for every one on the list
  /// that is no longer found, so that the list stays true. Faults are given as they are listed,
  /// with what to tell of each.
  void check(const std::map<std::string, std::string>& found) const;

 private:
  std::string file_;
  std::set<std::string> listed_;
};

}  // namespace mirabont
