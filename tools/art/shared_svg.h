#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "art/node.h"

namespace mirabont::art {

/// The finished props, paints and filters that pictures refer to. Each is named after its content,
/// so a picture's own text changes whenever anything that it depends on does.
class SharedSvg {
 public:
  /// Keeps an element that has no `clip:` markup, and gives its id.
  std::string add(const Node& node);

  static bool isId(std::string_view id) { return id.starts_with(kPrefix); }

  /// All the elements that a piece of SVG refers to, directly or not.
  std::string neededBy(std::string_view svg) const;
  /// The ids of those elements.
  std::set<std::string> idsNeededBy(std::string_view svg) const;

 private:
  static constexpr std::string_view kPrefix = "_";

  void collect(std::string_view svg, std::set<std::string_view>& seen, std::string& out) const;

  std::map<std::string, std::string, std::less<>> elements_;
};

}  // namespace mirabont::art
