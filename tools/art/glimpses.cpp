/*
 * Finds which views of the play a folder's hint pages show, and prints them as lines of text.
 * Spots first maps picture ids to the room, place and view that they belong to. hintGlimpses()
 * then expands the pages, gathers the shared elements that each page needs, and keeps those that
 * are stills of a picture in that map. Spots holds references and bare pointers into its
 * arguments, so the sources and the folder name must outlive it.
 */
#include "art/glimpses.h"

#include <fmt/format.h>

#include "art/values.h"
#include "platform/instance_name.h"

namespace mirabont::art {
namespace {

struct Spot {
  int room = 0;
  std::string place;
  std::string view;
};

/// Where a folder's rooms and scenes show each of their views, by "folder/id". A room's own
/// picture is its `art` and what that uses; where it has none, what stands beside its scenes.
class Spots {
 public:
  Spots(const Sources& sources, const std::string& folder) : sources_(sources), folder_(folder) {
    for (const auto& [key, definition] : sources.definitions) {
      if (definition.folder != folder) continue;
      const std::string id = definition.node->get("id");
      // "room-12" gives 12, and an id without that prefix counts as room 1.
      const int room = id.starts_with("room-") ? std::stoi(id.substr(5)) : 1;
      findRooms(definition.node, nullptr, room);
    }
    // Scenes go first: addPictures() never replaces an entry, so a picture that belongs to a
    // scene's view keeps its place and view.
    for (const Room& room : rooms_) addScenes(room);
    for (const Room& room : rooms_) addPictures(room);
  }

  const Spot* find(const std::string& id) const {
    const auto found = spots_.find(id);
    return found == spots_.end() ? nullptr : &found->second;
  }

 private:
  struct Room {
    const Node* node;
    const Node* parent;
    int number;
  };

  void findRooms(const NodePtr& node, const Node* parent, int number) {
    // The search goes on below a room. The parent is kept because a node has no link upwards, and
    // addPictures() needs the room's neighbours.
    if (node->has("places") && node->has("scenes")) rooms_.push_back({node.get(), parent, number});
    for (const NodePtr& child : node->children) findRooms(child, node.get(), number);
  }

  std::string qualified(const std::string& id) const {
    return id.find('/') == id.npos ? folder_ + "/" + id : id;
  }

  void addScenes(const Room& room) {
    const auto places = split(room.node->get("places"));
    const auto scenes = split(room.node->get("scenes"));
    // Places and scenes pair up by position, and what the longer list has left over is ignored.
    for (std::size_t i = 0; i < places.size() && i < scenes.size(); ++i) {
      const Definition* scene = sources_.find(folder_, scenes[i]);
      if (!scene) continue;
      const std::string prefix = scene->node->get("prefix");
      auto views = split(scene->node->get("views"));
      views.insert(views.begin(), "main");
      for (const std::string& view : views) {
        // The prefix "shelf" with the one view "open" gives "shelf-main" and "shelf-open", both at
        // the same place.
        spots_[qualified(prefix + "-" + view)] = {room.number, places[i], view};
      }
    }
  }

  void addPictures(const Room& room) {
    const auto add = [&](const std::string& id) {
      // With a brace in it, the id is an expression that has not been evaluated, so it cannot be
      // matched to a picture here.
      if (id.find('{') == id.npos) spots_.try_emplace(qualified(id), Spot{room.number});
    };
    if (const std::string art = room.node->get("art"); !art.empty()) {
      add(art);
      if (const Definition* picture = sources_.find(folder_, art)) forEachUse(*picture->node, add);
      return;
    }
    if (!room.parent) return;
    for (const NodePtr& beside : room.parent->children) {
      if (beside.get() != room.node) forEachUse(*beside, add);
    }
  }

  // Visits the node and everything below it, but does not follow an href into the definition that
  // it names.
  static void forEachUse(const Node& node, const auto& action) {
    if (node.tag == "use" && node.has("href")) action(node.get("href"));
    for (const NodePtr& child : node.children) forEachUse(*child, action);
  }

  const Sources& sources_;
  const std::string& folder_;
  std::vector<Room> rooms_;
  std::map<std::string, Spot> spots_;
};

/// What a node refers to in the shared SVG, as text in which those references can be found.
void referencesOf(const Node& node, std::string& out) {
  if (!node.dynamic) return writeSvg(node, out);
  // The quotes matter: SharedSvg ends an id at a quote or a closing bracket, so without them
  // "#_ab" would run on into the next value.
  for (const auto& [name, value] : node.attributes) out += fmt::format(" \"{}\"", value);
  for (const NodePtr& child : node.children) referencesOf(*child, out);
}

}  // namespace

std::vector<Glimpse> hintGlimpses(const Sources& sources, const std::string& folder,
                                  Expander& expander, const SharedSvg& shared) {
  if (!sources.find(folder, "hint-pages")) return {};
  const Spots spots(sources, folder);
  Node pages_use{.tag = "use", .attributes = {{"href", "hint-pages"}}};
  const NodePtr pages = expander.expand(
      {.folder = folder, .node = seal({.tag = "g", .children = {seal(std::move(pages_use))}})});

  std::vector<Glimpse> glimpses;
  int page = 0;
  for (const NodePtr& frame : pages->children) {
    // Pages count from 1, and a page that yields no glimpse still uses up its number.
    ++page;
    std::string references;
    referencesOf(*frame, references);
    // The ids form a set, so a still used twice on one page gives one glimpse, but one used on two
    // pages gives two.
    for (const std::string& id : shared.idsNeededBy(references)) {
      const auto still = expander.stills().find(id);
      if (still == expander.stills().end()) continue;
      if (const Spot* spot = spots.find(still->second.view)) {
        glimpses.push_back({folder, page, spot->room, spot->place, spot->view, still->second});
      }
    }
  }
  return glimpses;
}

std::string glimpseLines(const std::vector<Glimpse>& glimpses) {
  // The dash keeps an empty text from making its column vanish.
  const auto orNone = [](const std::string& text) { return text.empty() ? "-" : text; };
  std::string lines;
  for (const Glimpse& glimpse : glimpses) {
    const auto seen = split(glimpse.still.seen);
    lines += fmt::format("{} {} {} {} {} {} {}", glimpse.folder, glimpse.page, glimpse.room,
                         orNone(glimpse.place), orNone(glimpse.view), glimpse.still.frame,
                         seen.size() == 4 ? fmt::format("{}", fmt::join(seen, ",")) : "-");
    for (const auto& [name, frame] : glimpse.still.frames) {
      const bool chosen = glimpse.still.chosen.contains(name);
      if (namePiece(name, 1) != "language")
        lines += fmt::format(" {}{}{}", name, chosen ? '=' : '~', frame);
    }
    lines += "\n";
  }
  return lines;
}

}  // namespace mirabont::art
