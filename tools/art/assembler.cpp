#include "art/assembler.h"

#include <fmt/core.h>

#include "art/shorthands.h"
#include "art/timeline.h"
#include "art/values.h"
#include "platform/instance_name.h"

namespace mirabont::art {
namespace {

/// What can be seen of a clip that has no crop: the design, with room for any screen's border.
constexpr Rect kWidestWindow{-720, -720, 2160, 2880};
/// How far outside its resting window a moving thing is still baked, in window sizes.
constexpr double kFurthestTravel = 1.5;

/// A coordinate system that pictures are baked in. Every clip and every keyed element opens one.
struct Space {
  double resolution = kPixelsPerUnit;
  Rect window = kWidestWindow;
  std::vector<std::string> inherited;  ///< Opening tags that carry the ancestors' styles.
  bool shaped = false;                 ///< One of them is a clip path or a mask.
};

/// Where the walk through one symbol's markup stands.
struct Position {
  Space space;
  FrameSet frames;
  std::vector<Pose> poses;  ///< From the space to the symbol on each frame; empty if they are one.
  Matrix matrix;            ///< From the element to the space.
  std::vector<const Node*> groups;  ///< The groups entered since the space was opened.
};

bool shapes(const Node* group) { return group->has("clip-path") || group->has("mask"); }

Attributes styleOf(const Node& node) {
  Attributes style = node.attributes;
  std::erase_if(style, [](const auto& a) { return isMarkup(a.first) || a.first == "transform"; });
  return style;
}

/// The space inside an element whose transform from the current space is `placing`.
Space spaceInside(const Node& node, const Position& at, const Matrix& placing) {
  const double scale = std::max(std::hypot(placing.a, placing.b), std::hypot(placing.c, placing.d));
  Space space{.resolution = at.space.resolution * scale * toNumber(node.get("clip:detail", "1")),
              .window = placing.inverted().map(at.space.window),
              .shaped = at.space.shaped || std::ranges::any_of(at.groups, shapes)};
  auto& tags = space.inherited;
  // A shape is fixed in an ancestor's coordinates, so the picture goes out there and back again.
  if (space.shaped) tags.push_back(openGroup({{"transform", matrixText(placing.inverted())}}));
  tags.insert(tags.end(), at.space.inherited.begin(), at.space.inherited.end());
  for (const Node* group : at.groups) {
    tags.push_back(openGroup(space.shaped ? group->attributes : styleOf(*group)));
  }
  tags.push_back(openGroup(space.shaped ? node.attributes : styleOf(node)));
  std::erase(tags, "<g>");
  space.shaped = space.shaped || shapes(&node);
  return space;
}

/// All of a moving element that comes into the window on some frame.
Rect sweptWindow(const Position& at, const std::vector<Pose>& poses, const Rect& resting) {
  Rect swept;
  for (std::size_t i = 0; i < poses.size(); ++i) {
    const Matrix placing = at.matrix * poses[i].matrix;
    if (at.frames[i + 1] && placing.invertible()) {
      swept = swept.united(placing.inverted().map(at.space.window));
    }
  }
  return swept.intersected(
      resting.grown(std::max(resting.width, resting.height) * kFurthestTravel));
}

Element hitArea(const HitShape& shape, const Matrix& placing) {
  if (!shape.round) return {.kind = Element::Kind::HitArea, .area = placing.map(shape.box)};
  // An element's ellipse fills its upright box, so a circle may be stretched only along its axes.
  if (!placing.keepsUpright(shape.box))
    throw ArtError("a round hit area cannot be stretched askew");
  return {.kind = Element::Kind::HitArea,
          .area = placing.mapEllipse(shape.box),
          .shape = Element::Shape::Ellipse};
}

Symbol::Playback toPlayback(const std::string& text) {
  if (text.empty()) return Symbol::Playback::Rest;
  if (text == "once") return Symbol::Playback::Once;
  if (text == "loop") return Symbol::Playback::Loop;
  throw ArtError("clip:play is \"once\" or \"loop\"");
}

/// Plain SVG being gathered into one picture.
class Run {
 public:
  explicit Run(const Position& at, Location location) : start(at), location(std::move(location)) {
    for (const auto& tag : at.space.inherited) svg_ += tag;
  }

  void append(const Node& node, const std::vector<const Node*>& groups) {
    closeDownTo(std::ranges::mismatch(open_, groups).in1 - open_.begin());
    while (open_.size() < groups.size()) {
      svg_ += openGroup(open_.emplace_back(groups[open_.size()])->attributes);
    }
    writeSvg(node, svg_);
  }

  std::string finish() {
    closeDownTo(0);
    for (std::size_t i = 0; i < start.space.inherited.size(); ++i) svg_ += "</g>";
    return std::move(svg_);
  }

  const Position start;
  const Location location;

 private:
  void closeDownTo(std::size_t depth) {
    for (; open_.size() > depth; open_.pop_back()) svg_ += "</g>";
  }

  std::string svg_;
  std::vector<const Node*> open_;
};

}  // namespace

class Assembler::SymbolBuilder {
 public:
  static SymbolId build(Assembler& assembler, const Node& clip, Space space) {
    return clip.location.blame([&] {
      SymbolBuilder builder(assembler, clip);
      if (builder.symbol_.crop) space.window = space.window.intersected(*builder.symbol_.crop);
      builder.addChildren(clip, {.space = std::move(space), .frames = builder.timeline_.all()});
      builder.endRun();
      return builder.keep(std::move(builder.symbol_));
    });
  }

 private:
  SymbolBuilder(Assembler& assembler, const Node& clip)
      : assembler_(assembler), timeline_(Timeline::parse(clip.get("clip:frames"))) {
    symbol_ = {.class_name = clip.get("clip:class"),
               .frame_count = timeline_.count,
               .playback = toPlayback(clip.get("clip:play")),
               .labels = timeline_.labels};
    for (const auto& stop : split(clip.get("clip:stops"))) symbol_.stops.set(timeline_.frame(stop));
    if (const std::string* crop = clip.find("clip:crop")) symbol_.crop = toRect(*crop);
  }

  SymbolId keep(Symbol symbol) {
    auto& symbols = assembler_.library.symbols;
    symbols.push_back(std::move(symbol));
    return static_cast<SymbolId>(symbols.size() - 1);
  }

  void addChildren(const Node& node, const Position& at) {
    for (const NodePtr& child : node.children) {
      if (child->dynamic) {
        child->location.blame([&] { addDynamic(*child, at); });
        continue;
      }
      if (run_ && run_->start.frames != at.frames) endRun();
      if (!run_) run_.emplace(at, node.location);
      run_->append(*child, at.groups);
    }
  }

  void addDynamic(const Node& node, Position at) {
    at.frames &= timeline_.framesOf(node);
    if (at.frames.none()) return;
    const Matrix placing = at.matrix * toMatrix(node.get("transform"));
    if (node.tag == "clip:hit") {
      // A hit area shows nothing, so the picture around it need not be cut in two.
      addPlaced(hitArea(hitShape(node), placing), at);
    } else if (node.has("clip:keys")) {
      addKeyed(node, at, placing);
    } else if (node.isClip()) {
      addClip(node, at, spaceInside(node, at, placing), composed(at.poses, {{placing}}));
    } else {
      at.matrix = placing;
      if (openGroup(node.attributes) != "<g>") at.groups.push_back(&node);
      addChildren(node, at);
    }
  }

  void addKeyed(const Node& node, const Position& at, const Matrix& resting) {
    Space space = spaceInside(node, at, resting);
    if (at.space.shaped || std::ranges::any_of(at.groups, shapes)) {
      throw ArtError("nothing can move under a clip-path or mask: use clip:crop or clip:still");
    }
    const auto own_poses = timeline_.poses(node);
    space.window = sweptWindow(at, own_poses, space.window);
    auto poses = composed(composed(at.poses, {{at.matrix}}), own_poses);
    if (node.isClip()) return addClip(node, at, std::move(space), std::move(poses));
    endRun();
    addChildren(node, {.space = std::move(space), .frames = at.frames, .poses = std::move(poses)});
    endRun();
  }

  void addClip(const Node& node, const Position& at, Space space, std::vector<Pose> poses) {
    const bool invisible = std::ranges::all_of(
        node.children, [](const NodePtr& child) { return child->tag == "clip:hit"; });
    if (!invisible) endRun();
    symbol_.elements.push_back({.kind = Element::Kind::Child,
                                .frames = at.frames,
                                .symbol = build(assembler_, node, std::move(space)),
                                .name = freeName(node.get("clip:name"), at.frames),
                                .poses = std::move(poses)});
  }

  /// Captions are numbered as they come; any other name may stand once on a frame.
  std::string freeName(const std::string& wanted, const FrameSet& frames) const {
    const auto taken = [&](const std::string& name) {
      return std::ranges::any_of(symbol_.elements, [&](const Element& other) {
        return other.name == name && (other.frames & frames).any();
      });
    };
    std::string name = wanted;
    for (int number = 2; !name.empty() && taken(name); ++number) {
      if (namePiece(wanted, 1) != "language") throw ArtError("the name " + wanted + " is doubled");
      name = fmt::format("language_{}_mc", number);
    }
    return name;
  }

  void endRun() {
    if (!run_) return;
    const Space& space = run_->start.space;
    if (!space.window.empty()) {
      const PictureId id =
          assembler_.addPicture({run_->finish(), space.resolution, space.window, run_->location});
      addPlaced({.kind = Element::Kind::Picture, .area = space.window, .picture = id}, run_->start);
    }
    run_.reset();
  }

  /// Only children move, so a picture or hit area under keys gets a clip of its own.
  void addPlaced(Element element, const Position& at) {
    if (!at.poses.empty()) {
      element.frames.set(1);
      element = {
          .kind = Element::Kind::Child, .symbol = keep({.elements = {element}}), .poses = at.poses};
    }
    element.frames = at.frames;
    symbol_.elements.push_back(std::move(element));
  }

  /// Each list has no pose, one for all frames, or one for each frame.
  static std::vector<Pose> composed(const std::vector<Pose>& outer,
                                    const std::vector<Pose>& inner) {
    if (outer.empty()) return inner;
    std::vector<Pose> poses;
    for (std::size_t i = 0; i < std::max(outer.size(), inner.size()); ++i) {
      const Pose &a = outer[i % outer.size()], &b = inner[i % inner.size()];
      poses.push_back({a.matrix * b.matrix, a.alpha * b.alpha});
    }
    return poses;
  }

  Assembler& assembler_;
  Timeline timeline_;
  Symbol symbol_;
  std::optional<Run> run_;
};

std::string PictureSource::key() const {
  return digest(fmt::format("{:.4f} {:.2f} {:.2f} {:.2f} {:.2f} {}", resolution, window.x + 1e-4,
                            window.y + 1e-4, window.width, window.height, svg));
}

SymbolId Assembler::add(const Node& clip, double detail) {
  Space space{.resolution = kPixelsPerUnit * detail * toNumber(clip.get("clip:detail", "1"))};
  return SymbolBuilder::build(*this, clip, std::move(space));
}

PictureId Assembler::addPicture(PictureSource source) {
  const auto [entry, fresh] =
      picture_ids_.try_emplace(source.key(), static_cast<PictureId>(pictures.size()));
  if (fresh) pictures.push_back(std::move(source));
  return entry->second;
}

}  // namespace mirabont::art
