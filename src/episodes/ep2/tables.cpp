// Rooms 2 and 5: the table with the plate, and the table with the book.

#include "episodes/ep2/places.h"
#include "places/room.h"
#include "places/scene.h"
#include "platform/instance_name.h"

namespace mirabont::ep2 {
namespace {

// Hides the plate in the room as soon as it is taken in the scene, since both go by the item
// "plate".
const ViewRule viewPlateCheck = viewItemVisibleCheck("plate");

const RoomData kPlateRoom{.place_array = {"p02_table"},
                          .objects = ViewRule().with("plate_mc", viewPlateCheck)};
const RoomData kBookRoom{.place_array = {"p02_table"}};

class PlateTableScene : public Scene {
  void declare() override { onTap("plate_btn", take("plate")); }
};

class BookTableScene : public Scene {
  void declare() override {
    view("book", {});
    onTap("book_open_btn", reveal("p1", "se_book01"));
    // The second piece of the button's name is the label to show, so a tap on book_p2_btn reveals
    // "p2". A new page needs only a button and a label named alike.
    onTap("book_p#_btn",
          [this] { reveal(std::string(namePiece(tappedName(), 2)), "se_paper01")(); });
    // The last page shows the card until it is taken, and the empty page at each later opening.
    onTap("book_last_btn", reveal(staged({{got("card"), "empty"}}, "card"), "se_paper01"));
    onTap("book_close_btn", restore("se_book01"));
    onTap("card_btn", take("card"));
  }
};

}  // namespace

void registerTables(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋02本体_397", std::cref(kPlateRoom));
  registry.add<PlateTableScene>("Scene_テーブル_402");
  registry.add<TurningRoom>("部屋05本体_559", std::cref(kBookRoom));
  registry.add<BookTableScene>("Scene_テーブル_564");
}

}  // namespace mirabont::ep2
