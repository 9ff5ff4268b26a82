/*
 * Plays small art trees on a Stage and checks script order, the life of clips, pointer input,
 * error reports and drawing. Tests build symbols in art_, open one as the root and hook handlers
 * into script_.on under an event's name. Actor clips write what happens to them into script_.log
 * and run the matching handler, and takeLog() hands the events over for comparison. Broken
 * contracts reach errors_ through the stage's handler, and a test that provokes them must empty
 * that list before TearDown.
 */
#include <gmock/gmock.h>

#include <numbers>
#include <stdexcept>

#include "platform/likely_pictures.h"
#include "platform/stage.h"
#include "support/art_fixture.h"

namespace mirabont {
namespace {

using namespace fixture;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Rect kSquare{0, 0, 100, 100};
constexpr Point kInside{50, 50};

/// What the clips of a test did, and what they are to do, by events such as "start door".
struct Script {
  std::vector<std::string> log;
  std::map<std::string, std::function<void(Clip&)>> on;
};

// A clip that logs its start, its frames after the first, its leaving and its destruction. It
// keeps a reference to the Script, which must outlive it.
class Actor : public Clip {
 public:
  explicit Actor(Script& script) : script_(script) {}
  ~Actor() override { script_.log.push_back("free " + name()); }

 private:
  void start() override { act("start"); }
  void enterFrame(int frame) override {
    if (frame > 1) act("frame " + std::to_string(frame));
  }
  void leave() override { act("leave"); }
  void act(const std::string& what) {
    // The root has no name and logs a bare "start"; a child called door logs "start door".
    const std::string event = name().empty() ? what : what + " " + name();
    // Logged before the handler runs, so what the handler causes comes later in the log.
    script_.log.push_back(event);
    if (script_.on.contains(event)) script_.on[event](*this);
  }

  Script& script_;
};

class DisplayTree : public testing::Test {
 protected:
  DisplayTree() { registry_.add<Actor>("Actor", std::ref(script_)); }

  SymbolId actor(std::vector<Element> elements = {}, int frames = 3) {
    return add(art_, {.class_name = "Actor", .frame_count = frames, .elements = elements});
  }
  SymbolId pad() { return add(art_, {.elements = {hitArea(kSquare)}}); }
  // Throws away the events of opening, so that a test's log begins with its own first step.
  Clip& open(std::vector<Element> elements) {
    art_.exports["Root"] = actor(std::move(elements));
    Clip& root = stage_.open("Root");
    takeLog();
    return root;
  }
  std::vector<std::string> takeLog() { return std::exchange(script_.log, {}); }
  void log(Clip& clip, PointerEvent event, const std::string& word) {
    clip.listen(event,
                [=, this](Clip& target) { script_.log.push_back(word + " " + target.name()); });
  }
  void tap(Point at) {
    stage_.pointerDown(at);
    stage_.pointerUp(at);
  }
  void TearDown() override { EXPECT_THAT(errors_, IsEmpty()); }

  // Members are destroyed in reverse order. The stage comes last because its dying clips still
  // write to script_ and its handler to errors_.
  Script script_;
  ArtLibrary art_;
  ClipRegistry registry_;
  std::vector<std::string> errors_;
  Stage stage_{art_, registry_, [this](const ContractError& e) { errors_.push_back(e.what()); }};
};

TEST_F(DisplayTree, ScriptsHaveRunParentFirstWhenShowReturns) {
  const SymbolId door = actor({child("key", actor(), on({2}))});
  Clip& root = open({child("room", actor({child("door", door)}), on({2}))});
  // The door's scripts wait until the room's has ended, although show(2) puts the key in place at
  // once. All have run when root.show(2) returns.
  script_.on["start room"] = [this](Clip& room) {
    room.child("door").show(2);
    EXPECT_TRUE(room.child("door").findChild("key"));
    script_.log.push_back("room is done");
  };
  root.show(2);
  EXPECT_THAT(takeLog(), ElementsAre("frame 2", "start room", "room is done", "start door",
                                     "frame 2 door", "start key"));
}

TEST_F(DisplayTree, AFrameIsWholeBeforeItsScriptRunsEvenIfALeavingClipShowsAnother) {
  Clip& root = open(
      {child("lamp", actor()), child("old", actor(), on({1})), child("new", actor(), on({2}))});
  // This shows another clip in the middle of the root's own change of frame; "new" must still be
  // in place before the root's frame script runs.
  script_.on["leave old"] = [&](Clip&) { root.child("lamp").show(2); };
  script_.on["frame 2"] = [](Clip& self) { EXPECT_TRUE(self.findChild("new")); };
  root.show(2);
  EXPECT_THAT(takeLog(), testing::IsSupersetOf({"frame 2", "frame 2 lamp", "start new"}));
}

TEST_F(DisplayTree, AChildIsOneInstanceAcrossItsFramesAndANewOneAfterAGap) {
  Clip& root = open({child("box", actor(), on({1, 2}))});
  // The box is on root frames 1 and 2, so it keeps its own frame 3 between them. Root frame 3
  // removes it, and going back to 1 makes a new box at frame 1.
  root.child("box").show(3);
  root.show(2);
  EXPECT_EQ(root.child("box").frame(), 3);
  root.show(3);
  root.show(1);
  EXPECT_EQ(root.child("box").frame(), 1);
}

TEST_F(DisplayTree, ARemovedClipLivesOnDeafAndStoppedUntilTheEventIsOver) {
  art_.exports["Extra"] = actor();
  Clip& root = open({child("page", actor({child("go_btn", pad())}), on({1}))});
  Clip& page = root.child("page");
  page.onEveryFrame([] { ADD_FAILURE() << "a removed clip's callback ran"; });
  log(page, PointerEvent::Tap, "tap");
  // The handler removes the page that holds its own button. The page can still be called, but
  // playFrom() starts nothing, an added child is off the stage, and the tap does not go on to the
  // page's listener.
  page.child("go_btn").onTap([&](Clip&) {
    root.show(2);
    page.playFrom(2);
    EXPECT_FALSE(page.playing());
    EXPECT_FALSE(page.addChild("Extra").onStage());
    EXPECT_EQ(&page.ancestor<Actor>(), &root);
    script_.log.push_back("handler is done");
  });
  tap(kInside);
  stage_.tick();
  // The last entry is the unnamed Extra clip, destroyed after its parent's destructor has logged.
  EXPECT_THAT(takeLog(),
              ElementsAre("leave page", "frame 2", "handler is done", "free page", "free "));
}

TEST_F(DisplayTree, ACallbackAddedTwiceRunsOnceAndNotAtFrameRateZero) {
  Clip& root = open({});
  int calls = 0;
  // Two rounds of one lambda expression add one callback: the first tick counts 1, and the tick at
  // rate 0 adds nothing.
  for (int i = 0; i < 2; ++i) root.onEveryFrame([&] { ++calls; });
  stage_.tick();
  stage_.setFrameRate(0);
  stage_.tick();
  EXPECT_EQ(calls, 1);
}

TEST_F(DisplayTree, AServicesHandlerEndsWithItsClipAsAListenerDoes) {
  Clip& root = open({child("page", actor(), on({1}))});
  std::vector<int> heard;
  // The wrapper can be kept after the clip is gone. It then returns false without calling the
  // lambda, so the 2 is not heard.
  const std::function<bool(int)> handler =
      root.child("page").whileOnStage([&](int value) { return heard.emplace_back(value) > 0; });
  EXPECT_TRUE(handler(1));
  root.show(2);
  stage_.tick();  // The page is gone now.
  EXPECT_FALSE(handler(2));
  EXPECT_THAT(heard, ElementsAre(1));
}

TEST_F(DisplayTree, AClassIsBoundOnce) {
  EXPECT_THROW(registry_.add<Clip>("Actor"), ContractError);
}

TEST_F(DisplayTree, RunsShowEveryFrameOnceAndRestWhereTheArtSays) {
  using enum Symbol::Playback;
  Clip& root =
      open({child("rest", add(art_, {.frame_count = 3})),
            child("once", add(art_, {.frame_count = 3, .playback = Once})),
            child("loop", add(art_, {.frame_count = 3, .playback = Loop})),
            child("stops", add(art_, {.frame_count = 3, .playback = Loop, .stops = on({2})})),
            child("late", add(art_, {.frame_count = 3, .playback = Once}), on({2, 3}))});
  root.play();
  std::map<std::string, std::string> frames;
  // Each tick appends one digit per clip. "late" arrives with the root's frame 2 on the first
  // tick, showing its own frame 1, and is still there on the fourth, so the root rests on its last
  // frame.
  for (int i = 0; i < 4; ++i) {
    stage_.tick();
    for (const Clip* clip : root.children()) frames[clip->name()] += std::to_string(clip->frame());
  }
  EXPECT_EQ(frames, (decltype(frames){{"rest", "1111"},
                                      {"once", "2333"},
                                      {"loop", "2312"},
                                      {"stops", "2222"},
                                      {"late", "1233"}}));
}

TEST_F(DisplayTree, TheContainerHearsOfItsButtonAndATapNeedsPressAndReleaseOnIt) {
  // The pointer lands on face, inside ok_btn, yet the root's listeners are told of ok_btn.
  Clip& root = open({child("ok_btn", actor({child("face", pad())}))});
  log(root, PointerEvent::Press, "press");
  log(root, PointerEvent::Release, "release");
  log(root, PointerEvent::Tap, "tap");
  log(root, PointerEvent::RollOut, "out");
  tap(kInside);
  EXPECT_THAT(takeLog(), ElementsAre("press ok_btn", "release ok_btn", "tap ok_btn"));
  EXPECT_TRUE(stage_.showsHandCursor());

  stage_.pointerDown(kInside);
  stage_.pointerUp({200, 50});
  EXPECT_THAT(takeLog(), ElementsAre("press ok_btn", "out ok_btn"));
  EXPECT_FALSE(stage_.showsHandCursor());

  // A cancel forgets the press, so the release after it is heard but makes no tap.
  stage_.pointerDown(kInside);
  stage_.pointerCancel();
  stage_.pointerUp(kInside);
  EXPECT_THAT(takeLog(), ElementsAre("press ok_btn", "out ok_btn", "release ok_btn"));
}

TEST_F(DisplayTree, APressThatChangesTheViewDoesNotTapWhatTakesItsPlace) {
  Clip& root = open({child("a_btn", pad(), on({1})), child("b_btn", pad(), on({2}))});
  // The press swaps a_btn for b_btn under the same point. The release then falls on a clip that
  // was not pressed, so no tap is logged.
  root.onPress([&](Clip&) { root.show(2); });
  log(root, PointerEvent::Tap, "tap");
  tap(kInside);
  EXPECT_THAT(takeLog(), ElementsAre("frame 2"));
}

TEST_F(DisplayTree, ATransparentClipShieldsAndAHiddenOrCroppedOneDoesNot) {
  // The crop cuts the hit area too: (80, 80) is inside the 100 by 100 square but outside the crop,
  // so the room gets it.
  const SymbolId cropped = add(art_, {.crop = Rect{0, 0, 60, 60}, .elements = {hitArea(kSquare)}});
  Clip& root = open({child("room", pad()), child("window", cropped)});
  Clip& window = root.child("window");
  window.setAlpha(0);
  EXPECT_EQ(stage_.targetAt(kInside), &window);
  EXPECT_EQ(stage_.targetAt({80, 80}), &root.child("room"));
  window.setVisible(false);
  EXPECT_EQ(stage_.targetAt(kInside), &root.child("room"));
}

TEST_F(DisplayTree, APressInTheBandAClipKeepsClearReachesNothingButOnItTheClip) {
  // A place under a small arrow, and a window over both.
  const SymbolId arrow = add(art_, {.elements = {hitArea({40, 40, 20, 20})}});
  Clip& root = open({child("place", pad()), child("arrow", arrow), child("window", pad())});
  Clip& window = root.child("window");
  window.setVisible(false);
  // The arrow covers 40 to 60 on both axes and its band reaches 15 further, to 25 and 75. So x =
  // 28 and y = 72 hit nothing, while x = 20 is past the band and hits the place.
  root.child("arrow").setClearMargin(15);
  EXPECT_EQ(stage_.targetAt(kInside), &root.child("arrow"));
  EXPECT_EQ(stage_.targetAt({28, 50}), nullptr);
  EXPECT_EQ(stage_.targetAt({50, 72}), nullptr);
  EXPECT_EQ(stage_.targetAt({20, 50}), &root.child("place"));
  log(root.child("place"), PointerEvent::Tap, "tap");
  tap({28, 50});
  EXPECT_THAT(takeLog(), IsEmpty());
  // What lies above the band is not covered by it.
  window.setVisible(true);
  EXPECT_EQ(stage_.targetAt({28, 50}), &window);
}

TEST_F(DisplayTree, ARoundHitAreaTakesInputOnlyInsideItsEllipseHoweverItIsPosed) {
  // 100 across and 50 high about its origin, posed about the middle of a square pad.
  const SymbolId knob = add(art_, {.elements = {roundHitArea({-50, -25, 100, 50})}});
  // A point r across and r down is 45 from the centre: inside along the long half axis of 50,
  // outside along the short one of 25.
  const double r = 45 / std::numbers::sqrt2;
  // (90, 70) is 40 and 20 off centre: 0.64 + 0.64 = 1.28, above 1 and so outside. Scaling by 0.5
  // and 2 makes the half axes 25 and 50, and (70, 85) gives 0.64 + 0.49 = 1.13, outside as well.
  const struct {
    Matrix turn;
    Point at;
    bool knob;
  } presses[] = {
      {{}, {95, 50}, true},
      {{}, {50, 73}, true},
      {{}, {90, 70}, false},  // within its box, outside the ellipse
      {Matrix::rotation(90), {50, 95}, true},
      {Matrix::rotation(90), {95, 50}, false},
      {Matrix::rotation(45), {50 + r, 50 + r}, true},
      {Matrix::rotation(45), {50 - r, 50 + r}, false},
      {Matrix::scaling(0.5, 2), {50, 95}, true},
      {Matrix::scaling(0.5, 2), {70, 85}, false},
  };
  // Each case on a pad of its own, side by side.
  std::vector<Element> cases;
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    const double x = 200.0 * i;
    cases.push_back(child("pad", pad(), on(), {Matrix::translation(x, 0)}));
    // The turn is applied first, about the knob's own origin, and the shift to the pad's middle
    // second. The other order would swing the knob around the root's origin.
    cases.push_back(child("knob", knob, on(), {Matrix::translation(x + 50, 50) * presses[i].turn}));
  }
  open(cases);
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    const Clip* target = stage_.targetAt({presses[i].at.x + 200.0 * i, presses[i].at.y});
    ASSERT_TRUE(target);
    EXPECT_EQ(target->name(), presses[i].knob ? "knob" : "pad") << "case " << i;
  }
}

TEST_F(DisplayTree, ABrokenContractIsReportedWithThePathAndTheGameGoesOn) {
  Clip& root = open({child("room", actor({child("door", actor())}), on({2}))});
  // The bad call ends just the script that made it: the door's start still runs and makes its own
  // report. A step of the path is a name, or the class for the unnamed root, with the frame after
  // the @.
  script_.on["start room"] = [](Clip& room) { room.child("cat"); };
  script_.on["start door"] = [](Clip& door) { door.show("ajar"); };
  root.show(2);
  EXPECT_THAT(std::exchange(errors_, {}), ElementsAre("/Actor@2/room@1: no child cat",
                                                      "/Actor@2/room@1/door@1: no label \"ajar\""));
  root.show(3);
  EXPECT_THAT(takeLog(), testing::Contains("frame 3"));
}

TEST_F(DisplayTree, CodeThatWaitsForAFrameOffItsRunIsABrokenContract) {
  // Ten frames; "open" plays from 3 and rests on the stop at 6; "shut" plays from 8 to the end.
  const Symbol door{.frame_count = 10, .labels = {{"open", 3}, {"shut", 8}}, .stops = on({6})};
  // A run goes to the next stop, or to the last frame if none follows, both ends included: "open"
  // covers 3 to 6 and "shut" 8 to 10. A run from 1 passes the label at 3 and still ends on 6.
  const struct {
    FrameRef from;
    std::vector<int> cues;
    std::string error;
  } cases[] = {
      {"open", {3, 5, 6}, ""},
      {"shut", {10}, ""},
      {1, {6}, ""},
      {"open", {7}, "door: frame 7 is not on the run from frame 3 to 6"},
      {"shut", {4}, "door: frame 4 is not on the run from frame 8 to 10"},
      {"ajar", {4}, "door: no label \"ajar\" for a run"},
      {11, {}, "door: no frame 11 for a run"},
  };
  for (const auto& [from, cues, error] : cases) {
    std::string thrown;
    try {
      checkRun(door, "door", from, cues);
    } catch (const ContractError& e) {
      thrown = e.what();
    }
    EXPECT_EQ(thrown, error) << from.label << from.number;
  }
}

TEST_F(DisplayTree, AnyOtherExceptionIsReportedTheSameWayAndLaterScriptsStillRun) {
  Clip& root = open({child("room", actor(), on({2})), child("hall", actor(), on({3}))});
  script_.on["start room"] = [](Clip&) { throw std::out_of_range("no such table entry"); };
  root.show(2);
  const auto service = root.whileOnStage([] { throw std::runtime_error("the answer is garbled"); });
  // No clip's script is running here, so the report says "an outside event" in place of a path.
  stage_.deliver(service);
  EXPECT_THAT(std::exchange(errors_, {}), ElementsAre("/Actor@2/room@1: no such table entry",
                                                      "an outside event: the answer is garbled"));
  root.show(3);
  EXPECT_THAT(takeLog(), testing::IsSupersetOf({"leave room", "frame 3", "start hall"}));
}

TEST_F(DisplayTree, AnErrorHandlerThatThrowsOnLeavesTheStageAsSoundAsOneThatReturns) {
  art_.exports["Root"] = actor({child("room", actor(), on({2})), child("hall", actor(), on({3}))});
  // A second stage on the same registry, so its Actors log to the same script. deliver() passes
  // the handler's exception on to the caller, and the next deliver() must still start the hall.
  Stage strict(art_, registry_, [](const ContractError& error) { throw error; });
  Clip& root = strict.open("Root");
  script_.on["start room"] = [](Clip& room) { room.child("cat"); };
  EXPECT_THROW(strict.deliver([&] { root.show(2); }), ContractError);
  strict.deliver([&] { root.show(3); });
  EXPECT_THAT(takeLog(), testing::Contains("start hall"));
}

TEST_F(DisplayTree, DrawsInheritThePoseAndLeaveOutOnlyWhatIsTrulyCovered) {
  const PictureId wall = addPicture(art_, {.opaque = true});
  const SymbolId view = add(art_, {.elements = {picture(wall, kSquare)}});
  Clip& root = open({picture(wall, kSquare), child("zoom", actor({child("view", view)}))});
  EXPECT_EQ(stage_.draws().size(), 1u);

  Clip& zoom = root.child("zoom");
  // The shift of -10 doubles to -20 and the size to 200. The enlarged wall still covers the lower
  // one, so it is the alpha of 0.5 that brings the second draw back.
  zoom.setScale(2);
  zoom.setAlpha(0.5);
  zoom.child("view").setPosition({-10, 0});
  const DrawList draws = stage_.draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].shownBounds(), (Rect{-20, 0, 200, 200}));
  EXPECT_EQ(draws[1].alpha, 0.5);
}

TEST_F(DisplayTree, TheInnermostClipsOtherFramesAreLikeliest) {
  const PictureId home = addPicture(art_, {}), shut = addPicture(art_, {}),
                  opened = addPicture(art_, {}), settings = addPicture(art_, {});
  const SymbolId box = actor({picture(opened, kSquare, on({2})), picture(shut, kSquare, on({1}))});
  const SymbolId menu = actor({picture(settings, kSquare, on({2})), picture(home, kSquare)});
  Clip& root = open({child("menu", menu, on({2})), child("box", box, on({1}))});
  // The box is on the root's current frame, so its two pictures come first, the shown one leading.
  // The menu of root frame 2 follows, its first frame ahead of its second.
  EXPECT_THAT(likelyPictures(root), ElementsAre(shut, opened, home, settings));
}

}  // namespace
}  // namespace mirabont
