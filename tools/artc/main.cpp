// The art compiler: art/**.svg in, one pack out.

#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "art/compiler.h"
#include "art/files.h"
#include "platform/pack.h"

namespace {

void showProgress(std::size_t done, std::size_t total) {
  constexpr std::size_t kEvery = 100;
  // With 250 pictures this lets 100, 200 and the final 250 through.
  if (done % kEvery != 0 && done != total) return;
  fmt::print("Baked {} of {} pictures\n", done, total);
  // Without the flush, progress would sit in the buffer when the output goes to a pipe.
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mirabont;
  std::filesystem::path sources, pack, cache, glimpses;
  CLI::App app("Compiles the art into a pack.");
  app.add_option("sources", sources, "The art folder")->required()->check(CLI::ExistingDirectory);
  app.add_option("pack", pack, "The file to write")->required();
  app.add_option("--cache", cache, "Where baked pictures are kept between runs")->required();
  app.add_option("--glimpses", glimpses, "Where to tell what the hint pages show of the play");
  // Returns from main() by itself for --help or bad arguments.
  CLI11_PARSE(app, argc, argv);

  try {
    // Compiling finishes before anything is written to the pack's path, so an error in the art
    // leaves an earlier pack as it was.
    const auto compiled = art::compile(art::Sources::load(sources), cache, showProgress);
    art::writeFile(pack, Pack::encode(compiled.library, compiled.images));
    if (!glimpses.empty()) art::writeFile(glimpses, art::glimpseLines(compiled.glimpses));
  } catch (const std::exception& error) {
    // ArtError and file errors alike end as one message and a failing exit code.
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
