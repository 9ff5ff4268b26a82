#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mirabont {

using StoreValue = std::variant<bool, int, std::string, std::vector<int>, std::vector<std::string>>;

/// Typed values by key.
struct Record {
  std::map<std::string, StoreValue, std::less<>> values;
  bool operator==(const Record&) const = default;

  /// Null when the key is absent or holds another type.
  template <class T>
  const T* find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
  }
  template <class T>
  T get(std::string_view key, T absent = {}) const {
    const T* value = find<T>(key);
    return value ? *value : absent;
  }
  void set(std::string_view key, StoreValue value) { values[std::string(key)] = std::move(value); }
};

}  // namespace mirabont
