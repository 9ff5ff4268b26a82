/*
 * Stores finished SVG elements under ids made from their content, and finds the ones that a text
 * needs by following "#_" references from element to element.
 */
#include "art/shared_svg.h"

#include "art/values.h"

namespace mirabont::art {

std::string SharedSvg::add(const Node& node) {
  std::string svg;
  writeSvg(node, svg);
  // The digest is taken before the id goes in, so equal elements get the same id and are kept
  // once.
  std::string id = std::string(kPrefix) + digest(svg);
  elements_.try_emplace(id, std::move(svg.insert(1 + node.tag.size(), " id=\"" + id + "\"")));
  return id;
}

std::string SharedSvg::neededBy(std::string_view svg) const {
  std::set<std::string_view> seen;
  std::string out;
  collect(svg, seen, out);
  return out;
}

std::set<std::string> SharedSvg::idsNeededBy(std::string_view svg) const {
  std::set<std::string_view> seen;
  std::string out;
  collect(svg, seen, out);
  return {seen.begin(), seen.end()};
}

void SharedSvg::collect(std::string_view svg, std::set<std::string_view>& seen,
                        std::string& out) const {
  const std::string mark = "#" + std::string(kPrefix);
  for (auto at = svg.find(mark); at != svg.npos; at = svg.find(mark, at + 1)) {
    // In "url(#_3f)" the id is "_3f". Without a closing mark it runs to the end of the text.
    const auto found = elements_.find(svg.substr(at + 1, svg.find_first_of(")\"", at) - at - 1));
    // Noting an id before going into its element gives each element once, and ends the recursion
    // if references form a circle.
    if (found == elements_.end() || !seen.insert(found->first).second) continue;
    out += found->second;
    collect(found->second, seen, out);
  }
}

}  // namespace mirabont::art
