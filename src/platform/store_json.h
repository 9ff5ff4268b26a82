#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"

namespace mirabont {

/// The text of a store file. Nothing if a key or text is not UTF-8, which JSON cannot hold.
std::optional<std::string> encodeStore(const StoreData& data);

/// A store file as read: every value that could be read, and what was left out, each as a line
/// that names its key ("globals.key" or "slots.slot.key") and says why.
struct DecodedStore {
  StoreData data;
  std::vector<std::string> left_out;
};

/// Nothing unless the text is JSON of the store's shape. Within it, a value that cannot be read,
/// a number out of range, a value of another kind than the game keeps under its key, and every
/// later copy of a key given twice are left out alone; a fraction where an integer is wanted is
/// cut toward zero.
std::optional<DecodedStore> decodeStore(std::string_view text);

}  // namespace mirabont
