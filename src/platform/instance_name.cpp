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
  const auto first_digit = name.find_first_of("0123456789");
  int number = 0;
  if (first_digit != name.npos) {
    std::from_chars(name.data() + first_digit, name.data() + name.size(), number);
  }
  return number;
}

}  // namespace mirabont
