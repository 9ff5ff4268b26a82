/*
 * Rewrites the short forms of the markup into groups, transforms and timeline attributes. Each
 * function works on an element that is not sealed yet. Outer attributes say where and when an
 * element stands in its parent, and the rest describe its content; moveToGroup() splits them where
 * the two need separate elements. Errors about a bad value are mostly thrown without a location,
 * for a blame() further out to add.
 */
#include "art/shorthands.h"

#include <fmt/core.h>

#include <algorithm>

#include "art/timeline.h"
#include "art/values.h"

namespace mirabont::art {
namespace {

/// The middle of a view, where the camera puts what it looks at.
constexpr Point kViewCentre{360, 465};

bool isOuter(std::string_view name) {
  return name == "transform" || name == "clip:name" || name == "clip:on" || name == "clip:off" ||
         name == "clip:keys" || name == "clip:pivot";
}

Node moveToGroup(Node& node, const auto& moves) {
  // The group comes back unsealed and without children, which are left to the caller.
  Node group{.tag = "g", .location = node.location};
  std::erase_if(node.attributes, [&](const auto& attribute) {
    if (moves(attribute.first)) group.attributes.push_back(attribute);
    return moves(attribute.first);
  });
  return group;
}

}  // namespace

void foldPlacement(Node& node) {
  // Filter primitives have x, y and scale attributes with meanings of their own.
  if (node.tag.starts_with("fe")) return;
  std::string placing;
  if (const auto camera = node.take("clip:camera")) {
    const auto v = toNumbers(*camera, 3, 3);
    // The point looked at lands on the centre of the view: with "100 200 2", (100, 200) goes to
    // (360, 465) and (110, 200) to (380, 465).
    placing = fmt::format("translate({} {}) scale({}) translate({} {})", kViewCentre.x,
                          kViewCentre.y, v[2], -v[0], -v[1]);
  }
  const bool has_own_position = node.tag == "rect" || node.tag == "text" || node.tag == "tspan" ||
                                node.tag == "pattern" || node.tag == "filter" || node.tag == "mask";
  if (!has_own_position && (node.has("x") || node.has("y"))) {
    const std::string x = node.take("x").value_or("0"), y = node.take("y").value_or("0");
    placing += fmt::format("translate({} {})", x, y);
  }
  // SVG applies the last step of a transform first. So the element's own transform acts before
  // these, then scale, rotate, the move and finally the camera.
  for (const char* step : {"rotate", "scale"}) {
    if (const auto value = node.take(step)) placing += fmt::format("{}({})", step, *value);
  }
  if (!placing.empty()) node.set("transform", placing + node.get("transform"));
}

HitShape hitShape(const Node& node) {
  const std::string* box = node.find("box");
  const std::string* circle = node.find("circle");
  // Holds when both are given as well as when neither is.
  if (!box == !circle) throw ArtError(fmt::format("<{}> needs a box or a circle", node.tag));
  if (box) return {toRect(*box)};
  const auto v = toNumbers(*circle, 3, 3);
  if (v[2] <= 0) throw ArtError(fmt::format("the circle \"{}\" is empty", *circle));
  // The circle "50 60 10" gives the box "40 50 20 20".
  return {{v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2]}, true};
}

Node tapArea(Node tap) {
  // This has to read the box or circle before they are removed below.
  const auto [box, round] = hitShape(tap);
  tap.set("clip:name", tap.require("name"));
  tap.take("box");
  tap.take("circle");
  tap.take("name");
  tap.tag = "g";
  // The clip stands at the box's corner, or at the circle's centre.
  const Point origin = round ? box.centre() : Point{box.x, box.y};
  tap.set("transform", fmt::format("{}translate({} {})", tap.get("transform"), origin.x, origin.y));
  // The area is relative to the clip's new origin: the box "20 30 40 50" becomes translate(20 30)
  // around a hit box "0 0 40 50".
  const auto shape = round ? std::pair("circle", fmt::format("0 0 {}", box.width / 2))
                           : std::pair("box", fmt::format("0 0 {} {}", box.width, box.height));
  tap.children = {seal({.tag = "clip:hit", .attributes = {shape}, .location = tap.location})};
  return tap;
}

void foldFrames(Node& node, const std::function<NodePtr(Node)>& finish) {
  // Without this return, an element with no frames would still get a clip:frames attribute, and so
  // count as a clip.
  if (std::ranges::none_of(node.children, isFrame)) return;
  std::string frames = node.get("clip:frames");
  int count = frames.empty() ? 0 : Timeline::parse(frames).count;
  for (NodePtr& child : node.children) {
    if (!isFrame(child)) continue;
    Node frame = *child;
    frame.tag = "g";
    const auto label = frame.take("label");
    // New frames follow those already there: on a timeline of 3, a first child labelled "open"
    // adds " open@4" and is shown on frame 4.
    frames += fmt::format(" {}{}", label ? *label + "@" : "", ++count);
    frame.set("clip:on", std::to_string(count));
    child = frame.location.blame([&] { return finish(frame); });
  }
  Timeline::parse(frames);
  node.set("clip:frames", frames);
}

void adoptOnlyClip(Node& group) {
  if (group.children.size() != 1 || group.has("clip:frames")) return;
  const NodePtr only = group.children[0];
  const auto outer = [](const auto& attribute) {
    return attribute.first != "transform" && isOuter(attribute.first);
  };
  // A child with a name, timing or keys of its own has to stay a separate clip. A transform is no
  // obstacle, as it remains on the inner group.
  if (!only->isClip() || std::ranges::any_of(only->attributes, outer)) return;

  Node look = *only;
  for (auto& [name, value] : moveToGroup(look, isMarkup).attributes) {
    // Where both have the same attribute, the group's own value wins.
    if (!group.has(name)) group.set(name, std::move(value));
  }
  // What is left, such as a transform or an opacity, still needs an element to stand on; with
  // nothing left, the inner group is dropped.
  group.children = look.attributes.empty() ? look.children : Nodes{seal(std::move(look))};
}

Node takeOuterAttributes(Node& node) { return moveToGroup(node, isOuter); }

NodePtr sealInGroupIfTimed(Node node) {
  const bool timed = std::ranges::any_of(node.attributes, isMarkup, &Attributes::value_type::first);
  if (node.tag == "g" || !timed) {
    NodePtr sealed = seal(std::move(node));
    // Catches an element that has no clip attributes itself but contains clip markup, or is a clip
    // element by its tag.
    if (sealed->dynamic && sealed->tag != "g") throw ArtError("only groups can hold clip markup");
    return sealed;
  }
  Node group =
      moveToGroup(node, [](std::string_view name) { return isMarkup(name) || isOuter(name); });
  // The node has no clip attributes left by now, so this call seals it and goes no deeper.
  group.children = {sealInGroupIfTimed(std::move(node))};
  return seal(std::move(group));
}

}  // namespace mirabont::art
