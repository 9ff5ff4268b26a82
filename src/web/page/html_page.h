#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "web/page_message.h"

namespace mirabont {

/// The page as litehtml may see it: lengths and table spans past any use cut down. None for a page
/// nested more deeply, or with more elements, than a header strip could want.
std::optional<std::string> boundedPage(std::string_view source);

/// Decodes the page's images, lays it out and paints it: text, colours, borders and the images
/// that decode. It runs no scripts and fetches nothing. A CSS pixel is a stage unit. None for a
/// page past the bounds above. This runs in the page renderer, never in the game: a page may take
/// any time or memory here.
std::optional<PageView> renderPage(const PageRequest& request);

/// The draws, in the viewport's CSS pixels, painted on a transparent strip of the request's size.
std::shared_ptr<const Bitmap> paintStrip(const DrawList& draws, const PageRequest& request);

/// Reads every font that a page can use, and sets up the means of setting text, so that laying
/// pages out opens no file.
void readFonts();

}  // namespace mirabont
