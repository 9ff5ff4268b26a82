/*
 * Turns an animated element into a still picture: a tree without clip markup, in which each clip
 * is held on one frame. Freezer::contentOf() rebuilds a node as a group and passes its children to
 * frozenChild(), which drops what the frame does not show and calls back for the rest. The
 * FrameChoice sets the frames, and inner clips that it does not mention stay on "1". Along the way
 * the frames of named clips are recorded in the Still, if one is given.
 */
#include "art/still.h"

#include <fmt/core.h>

#include <set>

#include "art/timeline.h"
#include "art/values.h"
#include "platform/instance_name.h"

namespace mirabont::art {
namespace {

class Freezer {
 public:
  Freezer(const FrameChoice& choice, SharedSvg& shared, Still* still)
      : choice_(choice), shared_(shared), still_(still) {}

  /// The node itself on `own_frame` if it is a clip; else its content on the enclosing clip's
  /// frame.
  NodePtr contentOf(const Node& node, const std::string& own_frame, Timeline timeline, int frame) {
    if (node.isClip()) {
      // The timeline is this call's own copy, so switching it here leaves the siblings on the
      // enclosing clip's timeline.
      timeline = Timeline::parse(node.get("clip:frames"));
      frame = timeline.frame(own_frame);
    }
    Node group{.tag = "g", .attributes = node.attributes, .location = node.location};
    std::erase_if(group.attributes, [](const auto& a) { return isMarkup(a.first); });
    for (const NodePtr& child : node.children) {
      if (auto frozen = frozenChild(child, timeline, frame)) group.children.push_back(frozen);
    }
    if (const std::string* crop = node.find("clip:crop")) {
      // An inner group carries the crop, so that a clip-path among the node's own attributes keeps
      // its effect.
      Node cropped{.tag = "g", .children = std::move(group.children)};
      cropped.set("clip-path", fmt::format("url(#{})", cropPath(toRect(*crop))));
      group.children = {seal(std::move(cropped))};
    }
    return seal(std::move(group));
  }

  void requireAllNamesMet() const {
    for (const auto& [name, frame] : choice_.by_name) {
      if (!met_.contains(name)) throw ArtError(fmt::format("clip:still: no {} shows", name));
    }
  }

 private:
  NodePtr frozenChild(const NodePtr& node, const Timeline& timeline, int frame) {
    if (!node->dynamic) return node;
    // framesOf() is indexed by the frame number itself, but poses() further down by that number
    // less one.
    if (node->tag == "clip:hit" || !timeline.framesOf(*node)[frame]) return nullptr;

    const auto chosen = choice_.by_name.find(FrameChoice::keyFor(node->get("clip:name")));
    const std::string own_frame = chosen == choice_.by_name.end() ? "1" : chosen->second;
    // This comes before the check for hidden clips, so that hiding a clip counts as meeting its
    // name.
    if (chosen != choice_.by_name.end()) met_.insert(chosen->first);
    if (const std::string name = node->get("clip:name"); still_ && !name.empty()) {
      // When several clips share a name, the first one reached is the one recorded.
      still_->frames.try_emplace(name, own_frame);
      if (chosen != choice_.by_name.end()) still_->chosen.insert(name);
    }
    if (own_frame == FrameChoice::kHidden) return nullptr;

    NodePtr content = contentOf(*node, own_frame, timeline, frame);
    if (!node->has("clip:keys")) return content;
    const Pose pose = timeline.poses(*node)[frame - 1];
    // An element that is fully transparent, or flattened to a line or a point, has nothing to
    // draw.
    if (pose.alpha <= 0 || !pose.matrix.invertible()) return nullptr;
    Node posed = *content;
    // The pose replaces the transform but multiplies the opacity: an alpha of .5 on an opacity of
    // .4 gives .2.
    posed.set("transform", matrixText(pose.matrix));
    posed.set("opacity", numberText(pose.alpha * toNumber(posed.get("opacity", "1"))));
    return seal(std::move(posed));
  }

  std::string cropPath(const Rect& box) {
    // The box "10 20 30 40" is drawn as "M10 20H40V60H10z". Equal boxes share one clipPath, as
    // SharedSvg names it by its content.
    const auto outline =
        fmt::format("M{} {}H{}V{}H{}z", box.x, box.y, box.right(), box.bottom(), box.x);
    return shared_.add(
        {.tag = "clipPath", .children = {seal({.tag = "path", .attributes = {{"d", outline}}})}});
  }

  const FrameChoice& choice_;
  SharedSvg& shared_;
  Still* still_;
  std::set<std::string> met_;
};

}  // namespace

FrameChoice FrameChoice::parse(std::string_view text) {
  FrameChoice choice;
  for (const auto& word : split(text)) {
    // Without "=", npos + 1 wraps to 0 and the whole word is taken: "2 door=open" sets `own` to
    // "2" and the entry for "door" to "open".
    const auto equals = word.find('=');
    (equals == word.npos ? choice.own : choice.by_name[word.substr(0, equals)]) =
        word.substr(equals + 1);
  }
  return choice;
}

std::string FrameChoice::keyFor(const std::string& name) {
  // Clips with "language" as piece 1 of their names share one key, so a single "language=2" sets
  // them together.
  return namePiece(name, 1) == "language" ? "language" : name;
}

NodePtr freeze(const Node& node, const FrameChoice& choice, SharedSvg& shared, Still* still) {
  // Only a clip has frames to choose from, so anything else must be left at "1".
  if (!node.isClip() && choice.own != "1") throw ArtError("clip:still: this has no frames");
  Freezer freezer(choice, shared, still);
  NodePtr frozen = freezer.contentOf(node, choice.own, {}, 1);
  // This has to follow the walk, which collects the names that it checks.
  freezer.requireAllNamesMet();
  return frozen;
}

}  // namespace mirabont::art
