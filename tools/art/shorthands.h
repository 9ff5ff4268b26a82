#pragma once

#include <functional>

#include "art/node.h"
#include "platform/geometry.h"

/// The markup's conveniences, each as a rewriting of one element. They throw ArtError.
namespace mirabont::art {

/// `x`, `y`, `rotate`, `scale` and `clip:camera` become part of the transform.
void foldPlacement(Node& node);

/// Where a <clip:hit> or <clip:tap> takes input: its `box="x y w h"`, or the circle inside the box
/// when it has `circle="cx cy r"` instead.
struct HitShape {
  Rect box;
  bool round = false;
};
HitShape hitShape(const Node& node);

/// <clip:tap name box> or <clip:tap name circle> becomes a named clip that holds one hit area.
Node tapArea(Node tap);

/// Whether it is a <clip:frame>.
inline constexpr struct {
  bool operator()(const Node& node) const { return node.tag == "clip:frame"; }
  bool operator()(const NodePtr& node) const { return (*this)(*node); }
} isFrame;

/// Each <clip:frame> child lengthens the timeline, and becomes a group on its new frames.
void foldFrames(Node& node, const std::function<NodePtr(Node)>& finish);

/// A group that holds nothing but one unnamed clip becomes that clip, so that a <use> can name it.
void adoptOnlyClip(Node& group);

/// Moves the attributes that say where and when an element stands in its parent to a new group.
Node takeOuterAttributes(Node& node);

/// Seals an element. Timeline attributes belong on groups, so a shape with some is put in one.
NodePtr sealInGroupIfTimed(Node node);

}  // namespace mirabont::art
