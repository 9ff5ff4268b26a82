#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"

namespace mirabont {

/// The text of a store file. Nothing if a key or text is not UTF-8, which JSON cannot hold.
std::optional<std::string> encodeStore(const StoreData& data);

/// A store file as read: every value that could be read, and the keys of those that could not.
struct DecodedStore {
  StoreData data;
  std::vector<std::string> left_out;  ///< As "globals.key" or "slots.slot.key".
};

/// Nothing unless the text is JSON of the store's shape. Within it, a value of the wrong type or
/// out of range is left out alone, and a fraction where an integer is wanted is cut toward zero.
std::optional<DecodedStore> decodeStore(std::string_view text);

}  // namespace mirabont
