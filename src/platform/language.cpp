/*
 * Picks one of two language codes and walks a clip tree, children first, to show the frames for
 * it.
 */
#include "platform/language.h"

#include "platform/instance_name.h"

namespace mirabont {

std::string displayLanguage(Store& store, const Device& device) {
  const auto wanted = store.globals().get<std::string>("language_code", device.systemLanguage());
  // Any value that contains "ja" counts, such as "ja_JP".
  return wanted.find("ja") != wanted.npos ? "ja" : "en";
}

void showLanguage(Clip& clip, std::string_view code) {
  for (Clip* child : clip.children()) showLanguage(*child, code);
  if (namePiece(clip.name(), 1) == "language") clip.show(clip.hasLabel(code) ? FrameRef(code) : 1);
}

}  // namespace mirabont
