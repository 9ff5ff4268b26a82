/*
 * Encodes a small art library, writes it to a file, opens it again and checks what comes back,
 * first intact and then altered. The fixture builds the library and its two images; the tests then
 * change its bytes, its structure or the file on disk. Damage can show at two moments: open
 * refuses a file whose index is wrong, while a bad image may come to light later, through
 * findDamage or image.
 */
#include "platform/pack.h"

#include <gmock/gmock.h>

#include "support/art_fixture.h"
#include "support/temp_folder.h"

namespace mirabont {
namespace {

using namespace fixture;

class PackTest : public testing::Test {
 protected:
  PackTest() {
    addPicture(art_, {3, 4, true});
    const PictureId second = addPicture(art_, {5, 6, false});
    const SymbolId leaf =
        add(art_, {.elements = {picture(second, {1, 2, 3, 4}), roundHitArea({5, 6, 7, 8})}});
    add(art_,
        {.class_name = "ドア",
         .frame_count = kMaxFrames,
         .playback = Symbol::Playback::Loop,
         .labels = {{"open", 2}},
         .stops = on({7}),
         .crop = Rect{0, 0, 9, 8},
         .elements = {child("knob_btn", leaf, on({2, kMaxFrames}), kPose)}},
        "Door");
  }

  // Each call writes to the same path, so a pack from an earlier call then has the new bytes
  // beneath it. The tests finish with one pack before they open the next.
  Result<Pack> open(const std::string& bytes) {
    return Pack::open(writeFile(folder_ / "art.pack", bytes));
  }

  const Pose kPose{Matrix::rotation(30), 0.5};
  TempFolder folder_;
  ArtLibrary art_;
  // The explicit length of 7 keeps the zero byte inside the second image; without it the string
  // would end after "se".
  std::vector<std::string> images_{"first image", std::string("se\0cond", 7)};
};

TEST_F(PackTest, ReadsBackWhatWasWritten) {
  const auto pack = open(Pack::encode(art_, images_));
  ASSERT_TRUE(pack) << pack.error();
  EXPECT_FALSE(pack->findDamage());
  EXPECT_EQ(*pack->image(PictureId{1}), images_[1]);

  const ArtLibrary& library = pack->library();
  const Symbol& door = library[library.exports.at("Door")];
  EXPECT_EQ(std::tie(door.class_name, door.frame_count, door.playback, door.stops, door.crop),
            std::tuple("ドア", kMaxFrames, Symbol::Playback::Loop, on({7}), Rect{0, 0, 9, 8}));
  EXPECT_THAT(door.labels, testing::ElementsAre(testing::FieldsAre("open", 2)));
  const Element& knob = door.elements.at(0);
  EXPECT_EQ(std::tie(knob.kind, knob.name, knob.frames, knob.poses),
            std::tuple(Element::Kind::Child, "knob_btn", on({2, kMaxFrames}), std::vector{kPose}));
  // A symbol made without a crop must come back without one, not with an empty rectangle.
  EXPECT_FALSE(library[knob.symbol].crop);
  const Element& image = library[knob.symbol].elements.at(0);
  EXPECT_EQ(image.area, (Rect{1, 2, 3, 4}));
  EXPECT_THAT(library[image.picture], testing::FieldsAre(5, 6, false));
  const Element& hit = library[knob.symbol].elements.at(1);
  EXPECT_EQ(std::tie(hit.kind, hit.area, hit.shape),
            std::tuple(Element::Kind::HitArea, Rect{5, 6, 7, 8}, Element::Shape::Ellipse));
}

TEST_F(PackTest, SaysSoWhenItIsFromAnotherVersion) {
  std::string bytes = Pack::encode(art_, images_);
  bytes[7] = '1';  // "MIRAPK01"
  const auto pack = open(bytes);
  ASSERT_FALSE(pack);
  EXPECT_THAT(pack.error(), testing::HasSubstr("another version"));
}

TEST_F(PackTest, NoticesAnyChangedByteAndAnyCut) {
  const std::string good = Pack::encode(art_, images_);
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] ^= 0x40;
    const auto pack = open(bad);
    // A changed image byte may get past open, and then findDamage has to report it. The || keeps
    // findDamage from being called on a pack that did not open. A cut, by contrast, must fail in
    // open itself, down to the empty file at i = 0.
    EXPECT_TRUE(!pack || pack->findDamage()) << "byte " << i;
    EXPECT_FALSE(open(good.substr(0, i))) << "cut at " << i;
  }
}

TEST_F(PackTest, IsDamagedWhenItsIndexLeadsNowhere) {
  using Mistake = std::function<void(ArtLibrary&, std::vector<std::string> & images)>;
  const auto door = [](ArtLibrary& art) -> Symbol& { return art.symbols.back(); };
  const auto knob = [&](ArtLibrary& art) -> Element& { return door(art).elements.at(0); };
  // The mistakes are made before encoding, so open has to check what the index says. The fixture
  // holds pictures 0 and 1 and symbols 0 and 1, so id 2 is the first that leads nowhere. One pose
  // for all the frames of a child is accepted, as in the fixture, but two or none are refused
  // here.
  const std::pair<const char*, Mistake> mistakes[] = {
      {"a picture that is not there",
       [](auto& art, auto&) { art.symbols.at(0).elements.at(0).picture = PictureId{2}; }},
      {"a child that is not there", [&](auto& art, auto&) { knob(art).symbol = SymbolId{2}; }},
      {"an export that is not there", [](auto& art, auto&) { art.exports["Bell"] = SymbolId{9}; }},
      {"no frames", [&](auto& art, auto&) { door(art).frame_count = 0; }},
      {"too many frames", [&](auto& art, auto&) { door(art).frame_count = kMaxFrames + 1; }},
      {"a label past the end", [&](auto& art, auto&) { door(art).frame_count = 1; }},
      {"poses for only some frames", [&](auto& art, auto&) { knob(art).poses.resize(2); }},
      {"a child without a pose", [&](auto& art, auto&) { knob(art).poses.clear(); }},
      {"a picture without an image", [](auto&, auto& images) { images.pop_back(); }},
  };
  for (const auto& [mistake, make] : mistakes) {
    ArtLibrary art = art_;
    std::vector<std::string> images = images_;
    make(art, images);
    const auto pack = open(Pack::encode(art, images));
    ASSERT_FALSE(pack) << mistake;
    EXPECT_THAT(pack.error(), testing::HasSubstr("is damaged")) << mistake;
  }
}

TEST_F(PackTest, GivesNoImageThatWasDamagedOrRemovedAfterOpening) {
  std::string bytes = Pack::encode(art_, images_);
  const auto pack = open(bytes);
  // The last byte belongs to the last image, so picture 1 fails while picture 0 still reads:
  // images are checked one by one, when asked for.
  bytes.back() ^= 1;
  writeFile(folder_ / "art.pack", bytes);
  EXPECT_TRUE(pack->image(PictureId{0}));
  EXPECT_THAT(pack->image(PictureId{1}).error(), testing::HasSubstr("is damaged"));

  // On Linux a descriptor that was already open would still read a removed file, so this error
  // shows that the pack goes back to the path.
  std::filesystem::remove(folder_ / "art.pack");
  EXPECT_THAT(pack->image(PictureId{0}).error(), testing::HasSubstr("cannot read"));
  EXPECT_THAT(pack->findDamage()->message, testing::HasSubstr("cannot read"));
}

}  // namespace
}  // namespace mirabont
