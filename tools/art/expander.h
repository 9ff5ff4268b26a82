#pragma once

#include <map>
#include <string>

#include "art/node.h"
#include "art/shared_svg.h"
#include "art/sources.h"
#include "art/still.h"
#include "art/typesetter.h"

namespace mirabont::art {

/// Turns the markup as written into a small core: checked SVG, <clip:hit>, and groups that carry
/// the timeline attributes. Templates, loops, expressions, references, text, stills and shorthands
/// are all gone afterwards. Throws ArtError.
class Expander {
 public:
  Expander(const Sources& sources, SharedSvg& shared);

  /// Expands an element as if it stood in that folder. The result is a group.
  NodePtr expand(const Definition& definition);

  /// The stills expanded so far, by the id of their picture in the shared SVG.
  const std::map<std::string, Still>& stills() const { return stills_; }

 private:
  class Scope;
  using Variables = std::map<std::string, std::string>;

  void expandChildren(const Nodes& nodes, Scope scope, Nodes& out);
  void expandRepeated(const Node& node, const Scope& scope, Nodes& out);
  void expandOnce(const Node& node, const Scope& scope, Nodes& out);
  void expandSlot(const Node& slot, const Scope& scope, Nodes& out);
  void expandUse(const Node& written, Node use, const Scope& scope, Nodes& out);
  Node instantiate(const Definition& definition, const Variables& arguments, const Scope& caller,
                   const Node* use);
  std::string resolve(std::string_view value, const Scope& scope);
  std::string paintId(std::string_view reference, const Scope& scope);
  NodePtr finish(Node node);
  NodePtr share(const NodePtr& node);

  const Sources& sources_;
  SharedSvg& shared_;
  Typesetter typesetter_;
  Variables constants_;                    ///< By "folder/name".
  std::map<std::string, Node> instances_;  ///< Definitions already expanded, by their inputs.
  int depth_ = 0;
  std::map<std::string, Still> stills_;
  std::string still_view_;  ///< The definition that the <use> being finished refers to.
};

}  // namespace mirabont::art
