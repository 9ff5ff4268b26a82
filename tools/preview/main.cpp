// Renders clips and props straight from their sources to a PNG, baking only what it shows.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <ranges>

#include "art/baker.h"
#include "art/expander.h"
#include "art/still.h"
#include "art/values.h"
#include "paint/sheet.h"
#include "platform/stage.h"

namespace mirabont::art {
namespace {

constexpr char kEveryFrame[] = "*";
constexpr Rect kView{0, 0, 720, 930};
constexpr Rect kScreen{0, 0, 720, 1182};

struct Options {
  std::vector<std::string> requests;
  std::filesystem::path output = "preview.png";
  bool taps = false;
  // Zero here and in cell_width lets Preview::write() choose from the number of cells; an empty
  // box lets the clip or its draws decide the window.
  int columns = 0;
  int cell_width = 0;
  double detail = 1;
  std::string box;
};

bool namesClip(const std::string& key) {
  return key.ends_with("_mc") || key.ends_with("_btn") || key == "language";
}

/// Sends the clips below `clip` to the frames chosen for them.
void applyChoice(Clip& clip, const FrameChoice& choice) {
  for (Clip* child : clip.children()) {
    const auto chosen = choice.by_name.find(FrameChoice::keyFor(child->name()));
    if (chosen != choice.by_name.end()) {
      const std::string& frame = chosen->second;
      if (frame == FrameChoice::kHidden) child->setVisible(false);
      if (child->hasLabel(frame)) child->show(frame);
      // A number past the end stops at the last frame: 40 on a clip of 12 frames shows 12. The
      // recursion below comes after this, so it walks the children of the frame just chosen.
      if (asNumber(frame)) child->show(std::min(std::stoi(frame), child->symbol().frame_count));
    }
    applyChoice(*child, choice);
  }
}

/// "*" is frame 1 and every label, or every frame of a clip without labels; "1,open,40" is a list.
std::vector<std::string> framesAskedFor(const std::string& text, const Symbol& symbol) {
  if (text != kEveryFrame) return split(text, ",");
  std::vector<std::string> frames;
  // With labels this is the comparison's 0 or 1: frame 1 is listed by number only when the first
  // label starts later, or it would appear twice. Labels at 1 and 5 give just the two labels, a
  // first label at 4 gives "1" and then the labels, and three frames without labels give 1, 2, 3.
  const int numbered = symbol.labels.empty() ? symbol.frame_count : symbol.labels[0].frame > 1;
  for (int frame = 1; frame <= numbered; ++frame) frames.push_back(std::to_string(frame));
  for (const Label& label : symbol.labels) frames.push_back(label.name);
  return frames;
}

// Collects cells first and bakes afterwards. Each add() expands a request into the shared
// assembler, opens it on a stage of its own and records the draws of each frame; write() then
// bakes the pictures those draws use, completes the cells and paints them. Call write() after the
// last add(), so that one bake and one sheet cover all requests.
class Preview {
 public:
  explicit Preview(const Options& options)
      : options_(options), sources_(Sources::load(ART_DIR)), expander_(sources_, shared_) {}

  /// "ep1/stove-view water kettle_mc=hidden": an id or exported class, then frames and parameters.
  void add(const std::string& request) {
    const std::string id = split(request).at(0);
    const auto choice = FrameChoice::parse(trimmed(request).substr(id.size()));
    assembler_.library.exports[id] =
        assembler_.add(*expander_.expand(definitionOf(id, choice)), options_.detail);

    const ClipRegistry no_classes;
    Stage stage(assembler_.library, no_classes, [](const ContractError&) {});
    // Gives the library one entry per assembled picture before the clip opens. Nothing is baked
    // yet, which is why write() sets draw.area later.
    assembler_.library.pictures.resize(assembler_.pictures.size());
    Clip& root = stage.open(id);
    for (const auto& frame : framesAskedFor(choice.own, root.symbol())) {
      root.show(asNumber(frame) ? FrameRef(std::stoi(frame)) : FrameRef(frame));
      applyChoice(root, choice);
      cells_.push_back({.caption = fmt::format("{} {}", id, frame),
                        .window = options_.box.empty() ? root.symbol().crop.value_or(Rect{})
                                                       : toRect(options_.box),
                        .draws = stage.draws()});
      if (options_.taps) cells_.back().outlines = tapOutlines(stage.hitAreas());
    }
  }

  void write() {
    const auto baked = bakeShownPictures();
    for (SheetCell& cell : cells_) {
      for (Draw& draw : cell.draws) draw.area = baked.at(draw.picture).area;
      std::erase_if(cell.draws, [](const Draw& draw) { return draw.area.empty(); });
      // Has to follow the two steps above, since the bounds of a draw depend on its baked area.
      if (cell.window.empty()) cell.window = windowAround(cell.draws);
    }
    const int count = static_cast<int>(cells_.size());
    // Seven cells give 4 columns of 1560 / 4 = 390 pixels; two cells give 2 columns, limited to
    // 720 pixels each.
    const int columns = options_.columns ? options_.columns : std::min(count, count > 6 ? 4 : 3);
    const int width = options_.cell_width ? options_.cell_width : std::min(720, 1560 / columns);
    SheetPainter([&](PictureId id) {
      return baked.at(id).webp;
    }).write(options_.output, cells_, columns, width);
  }

 private:
  Definition definitionOf(const std::string& id, const FrameChoice& choice) const {
    for (const Definition& exported : sources_.exports) {
      if (exported.node->get("clip:class") == id) return exported;
    }
    Node use{.tag = "use", .attributes = {{"href", id}}};
    for (const auto& [key, value] : choice.by_name) {
      // Clip names are left to applyChoice(); the other keys become parameters of the expanded
      // definition.
      if (!namesClip(key)) use.set(key, value);
    }
    return {id.substr(0, id.find('/')), seal(std::move(use))};
  }

  std::map<PictureId, BakedPicture> bakeShownPictures() const {
    std::map<PictureId, BakedPicture> shown;
    for (const SheetCell& cell : cells_) {
      for (const Draw& draw : cell.draws) shown[draw.picture];
    }
    std::vector<PictureSource> sources;
    // The map has one entry per picture, in ascending id, however often it is drawn: draws of 7,
    // 3, 7 bake 3 and 7. The copy below pairs results with ids by position alone, so bake() must
    // return them in the order of its sources.
    for (const auto& [id, _] : shown) {
      sources.push_back(assembler_.pictures[static_cast<std::size_t>(id)]);
    }
    const auto baked = Baker(shared_, CACHE_DIR).bake(sources);
    std::ranges::copy(baked, std::views::values(shown).begin());
    return shown;
  }

  /// A prop is shown whole, with a margin; a screen is shown without what bleeds past the design.
  static Rect windowAround(const DrawList& draws) {
    Rect box;
    for (const Draw& draw : draws) box = box.united(draw.shownBounds());
    // Draws that cover the whole view, give or take a pixel, count as a screen, and 931 is the
    // view's bottom with the same tolerance. No draws at all give kView. Otherwise the margin is a
    // twentieth of the longer side: 10 for a prop of 200 by 100.
    if (box.empty() || box.grown(1).contains(kView)) return box.bottom() > 931 ? kScreen : kView;
    return box.grown(std::max(box.width, box.height) / 20);
  }

  const Options& options_;
  // The order of these members matters: expander_ is built from sources_ and shared_, so both must
  // be declared before it.
  Sources sources_;
  SharedSvg shared_;
  Expander expander_;
  Assembler assembler_;
  std::vector<SheetCell> cells_;
};

}  // namespace
}  // namespace mirabont::art

int main(int argc, char** argv) {
  mirabont::art::Options options;
  CLI::App app("Renders clips and props to a PNG. See docs/art.md.");
  app.add_option("requests", options.requests,
                 "Each one \"folder/id [frame,frame|*] [name_mc=frame|hidden] [language=en] "
                 "[parameter=value]\"")
      ->required();
  app.add_option("-o,--output", options.output, "The PNG file to write");
  app.add_flag("--taps", options.taps, "Outline and name the tap areas");
  app.add_option("--columns", options.columns, "Pictures in a row");
  app.add_option("--width", options.cell_width, "Pixels across each picture");
  app.add_option("--detail", options.detail, "Bake this much finer, to look at a small prop");
  app.add_option("--box", options.box, "The part to show: \"x y width height\"");
  CLI11_PARSE(app, argc, argv);

  try {
    mirabont::art::Preview preview(options);
    for (const auto& request : options.requests) preview.add(request);
    preview.write();
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
