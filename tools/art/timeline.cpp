/*
 * Turns the clip markup of an element into sets of frames and into poses. Timeline::parse() comes
 * first and builds the frame count and the labels, against which frame() and frames() resolve what
 * other attributes say. For animation, parseKeys() makes complete key poses, valuesAt() blends the
 * two around a frame, and poses() composes the result into matrices. Labels stay in rising order
 * of frame, which frames() relies on to find where one ends.
 */
#include "art/timeline.h"

#include <fmt/core.h>

#include <array>
#include <map>

#include "art/values.h"

namespace mirabont::art {
namespace {

using Easing = double (*)(double);

// Takes the share of time gone, 0 to 1, to the share of change. These curves start at 0 and end at
// 1, but "back" overshoots on the way: 0.7 gives about 1.08. "jump" stays at 0 until the key
// itself.
const std::map<std::string, Easing> kEasings = {
    {"linear", [](double t) { return t; }},
    {"in", [](double t) { return t * t; }},
    {"out", [](double t) { return 1 - std::pow(1 - t, 3); }},
    {"inout", [](double t) { return t * t * (3 - 2 * t); }},
    {"back", [](double t) { return 1 + 2.7 * std::pow(t - 1, 3) + 1.7 * std::pow(t - 1, 2); }},
    {"jump", [](double t) { return std::floor(t); }},
};

// Indexes Key::values, so the order must match the defaults there.
enum Property { kX, kY, kScaleX, kScaleY, kRotate, kAlpha };

const std::map<std::string, std::vector<Property>> kProperties = {
    {"x", {kX}},
    {"y", {kY}},
    {"sx", {kScaleX}},
    {"sy", {kScaleY}},
    {"rotate", {kRotate}},
    {"alpha", {kAlpha}},
    {"scale", {kScaleX, kScaleY}},
};

struct Key {
  int frame = 0;
  std::array<double, 6> values{0, 0, 1, 1, 0, 1};
  Easing easing = nullptr;  ///< Of the way to this key.
};

/// "1 alpha=0 y=20; 12 alpha=1 y=0 out": what a key leaves out keeps the value that it had.
std::vector<Key> parseKeys(std::string_view text, const Timeline& timeline) {
  std::vector<Key> keys;
  Key key;
  for (const auto& clause : split(text, ";")) {
    const auto words = split(clause);
    const int frame = timeline.frame(words[0]);
    // Frames must rise strictly, or valuesAt() could divide by zero. The initial 0 lets a first
    // key on frame 1 through.
    if (frame <= key.frame) throw ArtError(fmt::format("the key \"{}\" is out of order", clause));
    key.frame = frame;
    // Unlike the values, an easing does not carry over to the next key.
    key.easing = kEasings.at("inout");
    for (std::size_t i = 1; i < words.size(); ++i) {
      const auto sides = split(words[i], "=");
      if (sides.size() == 1 && kEasings.contains(sides[0])) {
        key.easing = kEasings.at(sides[0]);
      } else if (sides.size() == 2 && kProperties.contains(sides[0])) {
        for (const Property p : kProperties.at(sides[0])) key.values[p] = toNumber(sides[1]);
      } else {
        throw ArtError(fmt::format("\"{}\" is neither a property nor an easing", words[i]));
      }
    }
    keys.push_back(key);
  }
  if (keys.empty()) throw ArtError("clip:keys is empty");
  return keys;
}

std::array<double, 6> valuesAt(const std::vector<Key>& keys, int frame) {
  // Finds the first key after the frame; before the first key or after the last, the nearest one
  // holds. With "1 alpha=0 y=20; 12 alpha=1 y=0 out", frame 6 has t = 5/11, eased to about 0.84,
  // so alpha is 0.84 and y about 3.2.
  const auto next = std::ranges::upper_bound(keys, frame, {}, &Key::frame);
  if (next == keys.begin()) return keys.front().values;
  const Key& last = *std::prev(next);
  if (next == keys.end()) return last.values;
  const double t = next->easing(1.0 * (frame - last.frame) / (next->frame - last.frame));
  auto values = last.values;
  for (std::size_t p = 0; p < values.size(); ++p) {
    values[p] = std::lerp(values[p], next->values[p], t);
  }
  return values;
}

FrameSet span(int first, int last) {
  FrameSet frames;
  for (int frame = first; frame <= last; ++frame) frames.set(frame);
  return frames;
}

}  // namespace

Timeline Timeline::parse(std::string_view text) {
  Timeline timeline{.count = 0};
  for (const auto& token : split(text)) {
    const auto sides = split(token, "@");
    const auto number = asNumber(sides.empty() ? token : sides.back());
    // A token without a number takes the next frame. "1 open boil@11 96" puts open on 2 and boil
    // on 11, and the bare 96 just extends the count.
    const int frame = number ? static_cast<int>(*number) : timeline.count + 1;
    if (frame <= timeline.count || frame > kMaxFrames) {
      throw ArtError(fmt::format("the frame \"{}\" is out of order or past {}", token, kMaxFrames));
    }
    timeline.count = frame;
    if (number && sides.size() == 1) continue;
    const std::string name = token.substr(0, token.find('@'));
    if (std::ranges::count(timeline.labels, name, &Label::name)) {
      throw ArtError(fmt::format("the label \"{}\" is doubled", name));
    }
    timeline.labels.push_back({name, frame});
  }
  timeline.count = std::max(timeline.count, 1);
  return timeline;
}

int Timeline::frame(std::string_view text) const {
  int frame = 0;
  for (const auto& term : split(text, "+")) {
    const auto label = std::ranges::find(labels, term, &Label::name);
    const auto number = asNumber(term);
    if (label == labels.end() && !number) throw ArtError(fmt::format("unknown label \"{}\"", term));
    // Terms add up: with boil on 11, "boil+5" is 16. Empty text leaves 0 and fails the range check
    // below.
    frame += number ? static_cast<int>(*number) : label->frame;
  }
  if (frame < 1 || frame > count) {
    throw ArtError(fmt::format("there is no frame {}: the clip has {}", text, count));
  }
  return frame;
}

FrameSet Timeline::frames(std::string_view text) const {
  const auto lastOf = [this](const std::string& token) {
    const auto label = std::ranges::find(labels, token, &Label::name);
    if (label == labels.end()) return frame(token);
    // A label lasts until the frame before the next one, and the last label until the end of the
    // clip.
    return label + 1 == labels.end() ? count : label[1].frame - 1;
  };
  FrameSet set;
  for (const auto& token : split(text)) {
    const auto dots = token.find("..");
    const std::string last = dots == token.npos ? token : token.substr(dots + 2);
    // Without dots, both ends come from the same token. "5.." runs to the end, and a label after
    // the dots counts with its whole stretch.
    set |= span(frame(token.substr(0, dots)), last.empty() ? count : lastOf(last));
  }
  return set;
}

FrameSet Timeline::all() const { return span(1, count); }

FrameSet Timeline::framesOf(const Node& node) const {
  const std::string* on = node.find("clip:on");
  // Where both attributes name a frame, clip:off wins.
  return (on ? frames(*on) : all()) & ~frames(node.get("clip:off"));
}

std::vector<Pose> Timeline::poses(const Node& node) const {
  const auto keys = parseKeys(node.get("clip:keys"), *this);
  const auto pivot = toNumbers(node.get("clip:pivot", "0 0"), 2, 2);
  const Matrix to_pivot = toMatrix(node.get("transform")) * Matrix::translation(pivot[0], pivot[1]);
  std::vector<Pose> result;
  for (int frame = 1; frame <= count; ++frame) {
    const auto v = valuesAt(keys, frame);
    // The rightmost step applies first: the pivot moves to the origin, is scaled and turned there,
    // and goes back, so it stays put. With pivot "50 50" and scale 2, x = 60 becomes 70. The key's
    // x and y come last, unaffected by the element's own transform. Alpha is clamped because
    // "back" can overshoot.
    result.push_back({Matrix::translation(v[kX], v[kY]) * to_pivot * Matrix::rotation(v[kRotate]) *
                          Matrix::scaling(v[kScaleX], v[kScaleY]) *
                          Matrix::translation(-pivot[0], -pivot[1]),
                      std::clamp(v[kAlpha], 0.0, 1.0)});
  }
  return result;
}

}  // namespace mirabont::art
