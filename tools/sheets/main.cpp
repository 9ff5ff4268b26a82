// Writes an episode's contact sheets: every view in each state that play reaches, every item, and
// every hint page in both languages.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <span>

#include "hints/hint_controller.h"
#include "paint/sheet.h"
#include "places/room.h"
#include "platform/language.h"
#include "support/explorer.h"

namespace mirabont {
namespace {

constexpr Rect kPlayScreen{0, 0, 720, 1062};

struct Layout {
  int columns = 5;
  int rows = 2;
  int cell_width = 310;
};

// Splits the cells into numbered files: 23 cells at 5 columns and 2 rows make sheets 01 and 02
// with ten each and 03 with three. Without cells no file is written.
void write(const std::filesystem::path& folder, const std::string& kind,
           std::span<const SheetCell> cells, const Layout& layout) {
  const SheetPainter painter([](PictureId id) { return *builtPack().image(id); });
  const std::size_t per_sheet = layout.columns * layout.rows;
  for (int number = 1; !cells.empty(); ++number) {
    const auto page = cells.first(std::min(per_sheet, cells.size()));
    const auto file = folder / fmt::format("{}-{:02}.png", kind, number);
    painter.write(file, {page.begin(), page.end()}, layout.columns, layout.cell_width);
    fmt::print("{}\n", file.string());
    cells = cells.subspan(page.size());
  }
}

/// A view gets another cell whenever it shows a picture that it has not shown before.
std::vector<SheetCell> views(int episode, bool taps) {
  std::vector<SheetCell> cells;
  std::map<std::string, std::set<PictureId>> shown;
  explore(episode, [&](TestGame& game, const std::string& view) {
    const bool item = view.starts_with("item");
    // Only this clip decides whether a state is new, while the cell shows the whole stage. A
    // change elsewhere on the stage adds no cell.
    Clip& subject = item ? game.body().child("item_mc") : *game.player().find<Room>();
    bool fresh = false;
    for (const Draw& draw : TreeWalk::draws(subject))
      fresh |= shown[view].insert(draw.picture).second;
    if (!fresh) return;
    cells.push_back({view, kPlayScreen, game.stage().draws()});
    if (!taps) return;
    for (const auto& outline : tapOutlines(game.stage().hitAreas())) {
      if (game.player().canTap(outline.name)) cells.back().outlines.push_back(outline);
    }
  });
  // Brings the cells of a view together and, being stable, keeps them in the order in which they
  // were explored.
  std::ranges::stable_sort(cells, {}, &SheetCell::caption);
  return cells;
}

std::vector<SheetCell> hintPages(int episode) {
  TestGame game;
  game.startNewGame(episode);
  auto& hints = *game.player().find<HintController>();
  // The controller and its window go to these frames first, because the pages are looked up inside
  // the window afterwards.
  hints.show("open");
  hints.child("window_mc").show("hint");
  Clip& pages = hints.child("window_mc").child("hint_mc");
  std::vector<SheetCell> cells;
  for (int page = 1; page <= hints.stepCount(); ++page) {
    for (const char* language : {"ja", "en"}) {
      pages.show(page);
      showLanguage(pages, language);
      SheetCell cell{
          fmt::format("hint {} {}", page, language), {20, 84, 690, 850}, game.stage().draws()};
      // A page that draws the same in both languages gives one cell, captioned "ja". The
      // comparison is with the last cell kept, so a page identical to the one before it is dropped
      // too.
      if (cells.empty() || cells.back().draws != cell.draws) cells.push_back(std::move(cell));
    }
  }
  return cells;
}

}  // namespace
}  // namespace mirabont

int main(int argc, char** argv) {
  using namespace mirabont;
  int episode = 0;
  std::filesystem::path folder;
  bool taps = false;
  Layout layout;
  CLI::App app("Writes the contact sheets of an episode.");
  app.add_option("episode", episode, "Its number")->required()->check(CLI::Range(1, 6));
  app.add_option("folder", folder, "Where the PNG files go")->required();
  app.add_flag("--taps", taps, "Outline and name the tap areas");
  // Zero columns would divide by zero in SheetPainter::write().
  app.add_option("--columns", layout.columns, "Pictures in a row")->check(CLI::PositiveNumber);
  // With zero rows each page would be empty, and the loop in write() would never use up its cells.
  app.add_option("--rows", layout.rows, "Rows on a sheet")->check(CLI::PositiveNumber);
  app.add_option("--width", layout.cell_width, "Pixels across each picture")
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  try {
    write(folder, "hints", hintPages(episode), layout);
    write(folder, "views", views(episode, taps), layout);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
