#pragma once

#include <initializer_list>
#include <string>

#include "platform/art_library.h"

/// Terse ways to write a small art library by hand.
namespace mirabont::fixture {

/// The frames with these numbers; all frames when there are none.
inline FrameSet on(std::initializer_list<int> frames = {}) {
  FrameSet set;
  for (const int frame : frames) set.set(frame);
  return set.any() ? set : set.set().reset(0);
}

inline Element picture(PictureId id, Rect area, FrameSet frames = on()) {
  return {.kind = Element::Kind::Picture, .frames = frames, .area = area, .picture = id};
}

inline Element hitArea(Rect area, FrameSet frames = on()) {
  return {.kind = Element::Kind::HitArea, .frames = frames, .area = area};
}

/// A hit area that is the ellipse filling `area`.
inline Element roundHitArea(Rect area, FrameSet frames = on()) {
  return {.kind = Element::Kind::HitArea,
          .frames = frames,
          .area = area,
          .shape = Element::Shape::Ellipse};
}

inline Element child(std::string name, SymbolId id, FrameSet frames = on(), Pose pose = {}) {
  return {.kind = Element::Kind::Child,
          .frames = frames,
          .symbol = id,
          .name = std::move(name),
          .poses = {pose}};
}

/// Adds a symbol, and exports it if it is given a name.
inline SymbolId add(ArtLibrary& library, Symbol symbol, const std::string& exported_as = "") {
  const auto id = static_cast<SymbolId>(library.symbols.size());
  library.symbols.push_back(std::move(symbol));
  if (!exported_as.empty()) library.exports[exported_as] = id;
  return id;
}

inline PictureId addPicture(ArtLibrary& library, PictureInfo info) {
  library.pictures.push_back(info);
  return static_cast<PictureId>(library.pictures.size() - 1);
}

}  // namespace mirabont::fixture
