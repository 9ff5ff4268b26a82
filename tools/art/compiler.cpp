/*
 * Turns parsed sources into finished art in passes that share state. Exported clips are expanded
 * and assembled first, which also fills the shared SVG; then the collected pictures are baked
 * against it, and link swaps picture numbers for image numbers. Hint pages come last and reuse the
 * same expander.
 */
#include "art/compiler.h"

#include <unordered_map>

#include "art/expander.h"

namespace mirabont::art {
namespace {

/// Gives each picture element its baked area, drops those that show nothing, and keeps one copy of
/// images that came out alike.
CompiledArt link(ArtLibrary library, const std::vector<BakedPicture>& baked) {
  CompiledArt art{std::move(library)};
  // The keys are views into baked, which outlives the map; views into art.images could dangle when
  // that vector grows.
  std::unordered_map<std::string_view, PictureId> ids;
  for (Symbol& symbol : art.library.symbols) {
    for (Element& element : symbol.elements) {
      if (element.kind != Element::Kind::Picture) continue;
      const BakedPicture& picture = baked[static_cast<std::size_t>(element.picture)];
      element.area = picture.area;
      if (picture.area.empty()) continue;
      const auto [entry, fresh] =
          ids.try_emplace(picture.webp, static_cast<PictureId>(art.images.size()));
      // Until here the number indexes baked; from here on it indexes images and pictures, which
      // grow together. If baked 0 and 1 hold the same bytes, both become 0 and the first one's
      // info is kept.
      element.picture = entry->second;
      if (!fresh) continue;
      art.images.push_back(picture.webp);
      art.library.pictures.push_back(picture.info);
    }
    std::erase_if(symbol.elements, [](const Element& element) {
      return element.kind == Element::Kind::Picture && element.area.empty();
    });
  }
  return art;
}

}  // namespace

CompiledArt compile(const Sources& sources, const std::filesystem::path& cache,
                    const Baker::Progress& progress) {
  SharedSvg shared;
  Expander expander(sources, shared);
  Assembler assembler;
  for (const Definition& definition : sources.exports) {
    const std::string name = definition.node->get("clip:class");
    const SymbolId id = assembler.add(*expander.expand(definition));
    if (!assembler.library.exports.emplace(name, id).second) {
      definition.node->location.fail("the clip " + name + " is exported twice");
    }
  }
  const auto baked = Baker(shared, cache).bake(assembler.pictures, progress);
  CompiledArt art = link(std::move(assembler.library), baked);
  for (const auto& [key, definition] : sources.definitions) {
    if (!key.ends_with("/hint-pages")) continue;
    auto glimpses = hintGlimpses(sources, definition.folder, expander, shared);
    art.glimpses.insert(art.glimpses.end(), glimpses.begin(), glimpses.end());
  }
  return art;
}

}  // namespace mirabont::art
