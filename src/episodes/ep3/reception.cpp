// Room 1: the office, the terminal and the way out.

#include "episodes/ep3/places.h"
#include "places/keypad_lock.h"
#include "places/room.h"

namespace mirabont::ep3 {
namespace {

// Using the card makes the device offer the QR_code, and taking that leaves it "empty". The
// narrower stage stands first, since the card remains used in both.
const ViewRule viewTicketDeviceCheck =
    staged({{used("card") && got("QR_code"), "empty"}, {used("card"), "QR_code"}});

const RoomData kRoom{
    .place_array = {"p02_door", "p03_device", "p04_entrance"},
    .objects = ViewRule()
                   .with("ticket_mc", viewTicketDeviceCheck)
                   .with("paper_mc", viewItemVisibleCheck("paper1"))
                   .with("dial_mc", viewItemVisibleCheck("dial")),
};

class OfficeScene : public Scene {
  void declare() override {
    view(kMain, {.draw = staged({{solved("number"), "unlock"}})});
    onTap("door_open_btn", reveal("open", "se_door01"));
    view("input", {});
    // The keypad has its own view, so solving it returns to the main view, where the door is now
    // drawn as "unlock".
    lock<KeypadLock>({.name = "number", .view = "input", .opened = go(kMain)});

    view("office", {.back_shows = "open"});
    view("ticket", {.back = "office", .draw = viewTicketDeviceCheck});
    onTap("ticket_card_btn", use("card", "se_object01"));
    onTap("QR_code_btn", take("QR_code"));

    pictures({"table", "desk"}, "office");
    pictures({"clock", "shelf"}, "desk");
    onTap("paper_btn", take("paper1"));
    onTap("dial_btn", take("dial"));
  }
};

/// Only informs: a scan spends nothing, and its display is forgotten when the place is left.
class TerminalScene : public Scene {
  void declare() override {
    view(kMain, {.draw = staged({{solved("frame"), "off"}, {used("card"), "QR_code"}})});
    // The inner when is the alternative to the outer one: a selected card reveals display1, a
    // selected QR_code display2, and with anything else selected the button does nothing.
    onTap("device_scan_btn", when(selected("card"), reveal("display1", "se_scan"),
                                  when(selected("QR_code"), reveal("display2", "se_scan"))));
    view("display1", {.back_shows = "display1"});
    view("display2", {.back_shows = "display2"});
    // The view has to change first, because viewDisplayBtnCheck looks up the star and the order
    // buttons in the view that is then current.
    onTap(
        "display2_btn", go("display2") + [this] { viewDisplayBtnCheck(); });
  }

  /// While it is held, each order button shows one side of the frame's answer.
  void viewDisplayBtnCheck() {
    Clip& star = viewClip().child("star_mc");
    star.setVisible(false);
    int number = 0;
    // The count is raised before use, so the buttons are numbered from 1. With the answer 2, 4, 1,
    // 3, 3, 2, order_1_btn shows the star at frame 2 and order_3_btn at frame 1. Reading the
    // answer from the lock keeps the clue right if the answer changes.
    for (const int side : state().lock("frame").pass_array) {
      Clip& button = viewClip().child("order_" + std::to_string(++number) + "_btn");
      // The side is captured by value, as the loop variable is gone by the time of the press; the
      // clips are captured by reference and have to outlive the listener.
      button.listen(PointerEvent::Press, [&star, &button, side](Clip&) {
        star.show(side);
        star.setVisible(true);
        button.show("_down");
      });
      // Leaving the button ends the display just as letting go does, or the star would stay
      // visible after the pointer slid off.
      for (const auto event : {PointerEvent::Release, PointerEvent::RollOut}) {
        button.listen(event, [&star, &button](Clip&) {
          // Frame 1 means that this button is not held. A pointer that merely passes over it also
          // rolls out, and must not hide the star.
          if (button.frame() == 1) return;
          star.setVisible(false);
          button.show("_up");
        });
      }
    }
  }
};

}  // namespace

void registerReception(ClipRegistry& registry) {
  registry.add<TurningRoom>("部屋01本体_661", std::cref(kRoom));
  registry.add<OfficeScene>("Scene_ドア_667");
  registry.add<TerminalScene>("Scene_端末_698");
}

}  // namespace mirabont::ep3
