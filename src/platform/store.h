#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/store_value.h"

namespace mirabont {

/// All that the game keeps between runs: global keys, and records under keys of their own.
struct StoreData {
  Record globals;
  std::map<std::string, Record> slots;
  bool operator==(const StoreData&) const = default;
};

/// The one local key-value store. Changes live in memory until a flush succeeds.
class Store {
 public:
  virtual ~Store() = default;

  Record& globals() { return data_.globals; }
  /// The record under a key, made empty when there is none.
  Record& slot(const std::string& key) { return data_.slots[key]; }

  /// Writes everything, and says whether it is safely stored. After a failure nothing in memory
  /// is lost, and the next flush that succeeds writes it all.
  [[nodiscard]] virtual bool flush() = 0;

  /// The files that could not be read when the store opened, kept aside under these names: when
  /// there are any, the game has started afresh.
  const std::vector<std::string>& setAside() const { return set_aside_; }

 protected:
  StoreData data_;
  std::vector<std::string> set_aside_;
};

}  // namespace mirabont
