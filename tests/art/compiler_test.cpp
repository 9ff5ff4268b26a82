/*
 * Checks the art compiler by running it on small SVG sources held in strings, then asking a stage
 * opened on the result what it shows. In the fixture, build() compiles a kit and one exported
 * clip, Root, cropped to 720 by 930; tests step that clip with show() and compare its children,
 * bounds, press targets or picture colours. The last test compiles a sheet of its own and compares
 * its glimpses as text.
 */
#include "art/compiler.h"

#include <gmock/gmock.h>
#include <webp/decode.h>

#include "platform/stage.h"
#include "support/temp_folder.h"

namespace mirabont::art {
namespace {

using testing::HasSubstr;

class Compiler : public testing::Test {
 protected:
  Compiler() { registry_.add<Clip>("Root"); }

  /// `content` goes on line 3, inside the exported clip; `definitions` on line 2 of the kit.
  Clip& build(const std::string& content, const std::string& definitions = "") {
    Sources sources;
    sources.add("kit", "kit.svg", "<svg>\n" + definitions + "\n</svg>");
    sources.add("ep", "ep.svg",
                "<svg>\n<g clip:class='Root' clip:frames='1 open 11' clip:crop='0 0 720 930'>\n" +
                    content + "\n</g></svg>");
    // The stage was opened on the old `art_`, so it goes first. A clip returned by an earlier
    // build() must not be used after this.
    stage_.reset();
    baked_ = 0;
    art_ = compile(sources, cache_.path(), [this](std::size_t, std::size_t) { ++baked_; });
    return stage_.emplace(art_.library, registry_, [](const auto& e) { throw e; }).open("Root");
  }

  /// The red, green and blue in the middle of the only picture on show.
  std::array<int, 3> shownColour() {
    const DrawList draws = stage_->draws();
    EXPECT_EQ(draws.size(), 1u);
    const std::string& webp = art_.images.at(static_cast<std::size_t>(draws.at(0).picture));
    int width = 0, height = 0;
    const std::unique_ptr<std::uint8_t, void (*)(void*)> rgb(
        WebPDecodeRGB(reinterpret_cast<const std::uint8_t*>(webp.data()), webp.size(), &width,
                      &height),
        WebPFree);
    // Rows follow each other without padding, three bytes to a pixel: in an 80 by 80 picture the
    // middle one starts at (40 * 80 + 40) * 3 = 9720.
    const std::uint8_t* pixel = rgb.get() + (height / 2 * width + width / 2) * 3;
    return {pixel[0] > 127, pixel[1] > 127, pixel[2] > 127};
  }

  TempFolder cache_;
  CompiledArt art_;
  ClipRegistry registry_;
  std::optional<Stage> stage_;
  int baked_ = 0;
};

TEST_F(Compiler, StopsAtEachMistakeWithItsFileAndLine) {
  const std::pair<const char*, const char*> mistakes[] = {
      {"<use href='ghost'/>", "unknown reference"},
      {"<rect fill='url(#ghost)'/>", "unknown reference"},
      {"<g clip:name='a_mc'/><g clip:name='a_mc' clip:on='open'/>", "doubled"},
      {"<g clip:on='shut'/>", "unknown label"},
      {"<clip:caption box='0 0 300 50' en='Only this'/>", "needs ja"},
      {"<clip:caption box='0 0 120 40' ja='短い' en='Far too many words for it'/>", "overflows"},
      {"<clip:text box='0 0 300 50'>\xf0\x93\x80\x80</clip:text>", "lack"},
      {"<feDropShadow/>", "cannot be drawn"},
      {"<path d='M0 0L10'/>", "bad path"},
      {"<rect fill='#12345'/>", "not a colour"},
      {"<rect width='-3'/>", "negative"},
      {"<text font-family='M PLUS 1'>a</text>", "quotes"},
      {"<use href='dot' colour='#fff'/>", "neither a parameter"},
      {"<circle r='{size}'/>", "unknown name"},
      {"<g clip:keys='5 x=1; 2 x=2'/>", "out of order"},
      {"<g clip:still='lid_mc=2'/>", "no lid_mc"},
      {"<clip:tap name='a_btn' box='0 0 9 9' circle='0 0 9'/>", "a box or a circle"},
      {"<clip:hit/>", "a box or a circle"},
      {"<clip:tap name='a_btn' circle='5 5 0'/>", "empty"},
      {"<g clip:name='a_mc'><g rotate='30' scale='2 1'><clip:hit circle='0 0 9'/></g></g>",
       "askew"},
      {"<g", "Error parsing"},
  };
  for (const auto& [content, complaint] : mistakes) {
    EXPECT_THAT(
        [&] { build(content, "<clip:template id='dot' c='#000'><circle r='1'/></clip:template>"); },
        testing::ThrowsMessage<ArtError>(
            testing::AllOf(testing::ContainsRegex("^ep.svg:[34]: "), HasSubstr(complaint))))
        << content;
  }
}

TEST_F(Compiler, PlacesNamedChildrenThroughTemplatesSlotsLoopsAndCameras) {
  Clip& root = build(
      "<g clip:camera='100 100 2'><use href='row' count='3' y='90'>"
      "<clip:tap name='lid_btn' clip:on='open' box='0 0 50 40'/></use></g>",
      "<clip:template id='row' count='1'><clip:tap clip:for='i in 1..{count}' name='k_{i}_btn' "
      "box='{i * 20 + 40} 0 20 20'/><clip:slot/></clip:template>");
  // The camera puts its point at the middle of the crop, (360, 465), and doubles distances from
  // it. The second tap has x = 2 * 20 + 40 = 80 and y = 90, so it lands at (80 - 100) * 2 + 360 =
  // 320 and (90 - 100) * 2 + 465 = 445.
  const Clip* second = &root.child("k_2_btn");
  EXPECT_EQ(second->bounds(), (Rect{320, 445, 40, 40}));
  // The count of 3 given by the `use` replaces the template's 1, so the loop ends at k_3_btn.
  EXPECT_EQ(root.findChild("k_4_btn"), nullptr);
  EXPECT_EQ(root.findChild("lid_btn"), nullptr);
  root.show(11);
  EXPECT_EQ(root.child("lid_btn").bounds(), (Rect{160, 445, 100, 80}));
  EXPECT_EQ(&root.child("k_2_btn"), second);
}

TEST_F(Compiler, ARoundTapTakesInputInsideItsCircleOrEllipseAndNotInTheCorners) {
  // The knob is squashed, then turned a quarter; the near one is seen through a camera.
  Clip& root = build(
      "<clip:tap name='floor_btn' box='0 0 720 930'/>"
      "<clip:tap name='dial_btn' circle='200 300 100'/>"
      "<g x='500' y='300' scale='1 .5' rotate='90'><clip:tap name='knob_btn' circle='0 0 100'/></g>"
      "<g clip:camera='360 800 2'><clip:tap name='near_btn' circle='400 800 20'/></g>");
  // The knob reaches 50 across and 100 down from (500, 300). The sine and cosine of a quarter turn
  // are not exact, hence the tolerance.
  const Rect knob = root.child("knob_btn").bounds();
  EXPECT_NEAR(knob.x, 450, 1e-9);
  EXPECT_NEAR(knob.bottom(), 400, 1e-9);
  // The presses that reach floor_btn lie within a round tap's bounds but outside its curve: (280,
  // 380) is 113 from the dial's centre, past its 100, and (540, 370) gives 0.8 squared plus 0.7
  // squared, 1.13, on the knob, past 1.
  const std::pair<Point, const char*> presses[] = {
      {{200, 300}, "dial_btn"},  {{290, 300}, "dial_btn"}, {{200, 205}, "dial_btn"},
      {{280, 380}, "floor_btn"}, {{500, 390}, "knob_btn"}, {{540, 300}, "knob_btn"},
      {{540, 370}, "floor_btn"}, {{440, 465}, "near_btn"}, {{476, 465}, "near_btn"},
      {{476, 500}, "floor_btn"}};
  for (const auto& [at, name] : presses) {
    EXPECT_EQ(stage_->targetAt(at)->name(), name) << at.x << ", " << at.y;
  }
}

TEST_F(Compiler, NestedKeysMoveAChildThatStaysWithinReachByName) {
  Clip& root = build(
      "<g clip:keys='1; 11 x=100 alpha=0 linear'>"
      "<g clip:name='arm_mc' y='10' clip:keys='6; 11 y=50 linear'/></g>");
  // Frame 6 is halfway from 1 to 11, so the unnamed group gives x = 50 and half alpha, while the
  // arm's own keys only begin. By frame 11 the arm's y of 10 and its key's 50 add up to 60.
  root.show(6);
  EXPECT_EQ(root.child("arm_mc").position(), (Point{50, 10}));
  EXPECT_EQ(root.child("arm_mc").alpha(), 0.5);
  root.show(11);
  EXPECT_EQ(root.child("arm_mc").position(), (Point{100, 60}));
}

TEST_F(Compiler, AStillShowsTheChosenFramesAndOnlyChangedPicturesAreBakedAgain) {
  const auto lamp = [](const std::string& lit) {
    return "<g id='lamp'><g clip:name='bulb_mc' clip:frames='1 lit'>"
           "<rect clip:on='1' width='80' height='80' fill='#00f'/>"
           "<rect clip:on='lit' width='80' height='80' fill='" +
           lit + "'/></g></g>";
  };
  const std::string content =
      "<use href='lamp' clip:on='1' clip:still='bulb_mc=lit'/><use href='lamp' clip:on='open'/>";
  Clip& root = build(content, lamp("#f00"));
  // A still has its named children painted in, so there is no bulb_mc to find.
  EXPECT_THAT(root.children(), testing::IsEmpty());
  EXPECT_THAT(shownColour(), testing::ElementsAre(1, 0, 0));
  root.show("open");
  EXPECT_THAT(shownColour(), testing::ElementsAre(0, 0, 1));

  build(content, lamp("#f00"));
  EXPECT_EQ(baked_, 0);
  build(content, lamp("#0f0"));
  // The new colour is in the still and in the live lamp's `lit` frame; the blue is unchanged.
  EXPECT_EQ(baked_, 2);
  EXPECT_THAT(shownColour(), testing::ElementsAre(0, 1, 0));
}

TEST_F(Compiler, BakesFilteredArtWholeWhereverItLies) {
  build(
      "<g clip:name='far_mc' x='300' y='300' scale='.2'>"
      "<rect x='-1000' y='-1000' width='3000' height='3000' filter='url(#same)'/></g>",
      "<filter id='same'><feOffset/></filter>");
  // The rect runs from -1000 to 2000 in its own units; scaled by .2 and moved by 300, that is 100
  // to 700. An feOffset without attributes moves nothing.
  const Rect shown = stage_->draws().at(0).shownBounds();
  EXPECT_NEAR(shown.x, 100, 1);
  EXPECT_NEAR(shown.bottom(), 700, 1);
}

TEST(HintGlimpses, TellWhereEachPageLooksIntoThePlayAndHowItFreezesTheThingsThere) {
  Sources sources;
  sources.add("ep", "ep.svg", R"(<svg>
<use id="room-2" href="room" art="office" places="p02_desk" scenes="desk-scene"/>
<use id="desk-scene" href="scene" prefix="desk" views="drawer"/>
<g id="office"><g clip:name="lamp_mc" clip:frames="1 lit"><rect width="90" height="90"/></g></g>
<g id="desk-drawer" clip:frames="1 open">
  <g clip:name="pen_mc"><rect width="10" height="40"/></g>
  <g clip:name="ink_mc" clip:frames="1 empty"><rect width="20" height="20"/></g>
</g>
<g id="item-pen"><rect width="5" height="50"/></g>
<clip:template id="hint-pages">
  <clip:frame><use href="item-pen" clip:still=""/></clip:frame>
  <clip:frame>
    <use href="desk-drawer" clip:still="open pen_mc=hidden" clip:seen="10 20 300 200"/>
    <use href="office" clip:still="" x="400"/>
  </clip:frame>
</clip:template>
</svg>)");
  const TempFolder cache;
  const CompiledArt art = compile(sources, cache.path());

  // The item is no view of the play; the room's own picture has no place.
  EXPECT_EQ(glimpseLines(art.glimpses),
            "ep 2 2 - - 1 - lamp_mc~1\n"
            "ep 2 2 p02_desk drawer open 10,20,300,200 ink_mc~1 pen_mc=hidden\n");
}

}  // namespace
}  // namespace mirabont::art
