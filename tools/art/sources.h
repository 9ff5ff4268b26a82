#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "art/node.h"

namespace mirabont::art {

/// The folder whose definitions and constants every other folder sees.
inline const std::string kKit = "kit";

/// An element at the top level of a file.
struct Definition {
  std::string folder;
  NodePtr node;
};

/// The art as written. Each folder directly under the root is one name space.
struct Sources {
  /// Reads every .svg file below the root. Throws ArtError.
  static Sources load(const std::filesystem::path& root);

  /// Adds one file's definitions.
  void add(const std::string& folder, const std::string& file_name, const std::string& content);

  const Definition* find(const std::string& folder, const std::string& id) const;

  std::map<std::string, Definition> definitions;  ///< By "folder/id".
  std::vector<Definition> exports;                ///< Those with a `clip:class` and no id.
  std::vector<Definition> constants;              ///< The top-level <clip:let> elements.
};

}  // namespace mirabont::art
