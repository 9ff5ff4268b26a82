#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store.h"

namespace mirabont {

/// The text of a store file. Nothing if a key or text is not UTF-8, which JSON cannot hold.
std::optional<std::string> encodeStore(const StoreData& data);

/// Nothing unless the whole text is a sound store file.
std::optional<StoreData> decodeStore(std::string_view text);

}  // namespace mirabont
