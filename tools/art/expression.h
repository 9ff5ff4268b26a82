#pragma once

#include <string>
#include <string_view>

namespace mirabont::art {

/// What an expression can see.
class Names {
 public:
  virtual ~Names() = default;
  /// Null when there is no such variable. "folder/name" is a constant of another folder.
  virtual const std::string* variable(const std::string& name) const = 0;
  virtual bool definitionExists(const std::string& reference) const = 0;
};

/// Evaluates an expression such as `w / 2 - 10` or `lit ? light(c, .3) : c`. Every value is a text,
/// read as a number where arithmetic asks for one. Throws ArtError.
std::string evaluate(std::string_view expression, const Names& names);

/// Replaces each `{expression}` in a text by its value.
std::string interpolate(std::string_view text, const Names& names);

/// Everything is true but "" and 0.
bool isTrue(std::string_view value);

}  // namespace mirabont::art
