/*
 * Takes instance names apart at underscores and digits and matches them against patterns. Nothing
 * is copied: a piece is a view into the caller's string, which has to outlive it.
 */
#include "platform/instance_name.h"

#include <charconv>

namespace mirabont {

std::string_view namePiece(std::string_view name, int index) {
  for (; index > 1; --index) {
    const auto underscore = name.find('_');
    if (underscore == name.npos) return {};
    name.remove_prefix(underscore + 1);
  }
  return name.substr(0, name.find('_'));
}

int nameNumber(std::string_view name) {
  constexpr std::string_view kDigits = "0123456789";
  // "keta4_n2_mc" is cut to "keta4_n2" here and to "2" below. When nothing is found, `npos + 1`
  // wraps to 0, so a name without digits becomes empty.
  name = name.substr(0, name.find_last_of(kDigits) + 1);
  name.remove_prefix(name.find_last_not_of(kDigits) + 1);
  int number = 0;
  // An empty name, or a number too large for an int, leaves 0.
  std::from_chars(name.data(), name.data() + name.size(), number);
  return number;
}

std::optional<int> matchName(std::string_view pattern, std::string_view name) {
  const auto wildcard = pattern.find_first_of("#?");
  if (wildcard == pattern.npos) return pattern == name ? std::optional(0) : std::nullopt;
  const auto before = pattern.substr(0, wildcard), after = pattern.substr(wildcard + 1);
  // The length test leaves at least one character for the wildcard and keeps the two ends from
  // overlapping: "a#a" does not match "a".
  if (name.size() < pattern.size() || !name.starts_with(before) || !name.ends_with(after))
    return {};

  const auto middle = name.substr(before.size(), name.size() - before.size() - after.size());
  if (pattern[wildcard] == '?') {
    if (middle.size() == 1 && middle[0] >= 'A' && middle[0] <= 'Z') return middle[0];
  } else if (middle.find_first_not_of("0123456789") == middle.npos) {
    return nameNumber(middle);
  }
  return {};
}

}  // namespace mirabont
