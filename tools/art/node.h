#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirabont::art {

/// A mistake in the art. The message starts with its file and line once it has been placed.
class ArtError : public std::runtime_error {
 public:
  explicit ArtError(const std::string& message, bool placed = false)
      : std::runtime_error(message), placed(placed) {}
  bool placed;
};

struct Location {
  std::shared_ptr<const std::string> file;
  int line = 0;

  std::string text() const;
  [[noreturn]] void fail(const std::string& message) const;

  /// Runs `action`, and gives this location to any error that has none yet.
  decltype(auto) blame(const auto& action) const {
    try {
      return action();
    } catch (const ArtError& error) {
      if (error.placed) throw;
      fail(error.what());
    }
  }
};

struct Node;
using NodePtr = std::shared_ptr<const Node>;
using Nodes = std::vector<NodePtr>;
using Attributes = std::vector<std::pair<std::string, std::string>>;

/// An element of the markup, or, with no tag, a piece of text.
struct Node {
  std::string tag;
  Attributes attributes;
  Nodes children;
  std::string text;
  Location location;
  bool dynamic = false;  ///< It, or something in it, has `clip:` markup. Set by seal().

  const std::string* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  std::string get(std::string_view name, std::string_view absent = "") const;
  std::string require(std::string_view name) const;
  void set(std::string_view name, std::string value);
  /// Removes an attribute and gives its value.
  std::optional<std::string> take(std::string_view name);

  /// Whether it has a timeline of its own.
  bool isClip() const;
};

inline bool isMarkup(std::string_view name) { return name.starts_with("clip:"); }

/// Finishes a node: it is shared, and never changed, from here on.
NodePtr seal(Node node);

/// The opening tag of a group with these attributes, less the `clip:` ones.
std::string openGroup(const Attributes& attributes);

/// Appends a node that has no `clip:` markup as SVG.
void writeSvg(const Node& node, std::string& out);

}  // namespace mirabont::art
