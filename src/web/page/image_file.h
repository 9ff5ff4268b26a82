#pragma once

#include <memory>
#include <string_view>

#include "platform/bitmap.h"

namespace mirabont {

/// Decodes a PNG or JPEG file from the network. Null for anything else, for a damaged file, and for
/// a picture with more pixels than an icon or a header could need.
std::shared_ptr<const Bitmap> decodeImageFile(std::string_view bytes);

/// The picture, brought down to fit `most` pixels each way if it is larger, as painting it so
/// would.
std::shared_ptr<const Bitmap> fitPicture(std::string_view file, int most);

}  // namespace mirabont
