/*
 * Converts between the text of attributes and numbers, boxes, matrices and colours. The readers
 * build on one another: split() and trimmed() cut the text, asNumber() reads a piece, toNumber()
 * turns its failure into ArtError, and toNumbers() adds a check of the count for toRect() and the
 * transforms. matrixText() writes through numberText(), so both produce the same number format.
 */
#include "art/values.h"

#include <fmt/core.h>
#include <glib.h>

#include <array>
#include <charconv>

#include "art/node.h"

namespace mirabont::art {
namespace {

Matrix transformStep(std::string_view name, std::string_view arguments) {
  if (name == "translate") {
    const auto v = toNumbers(arguments, 1, 2);
    return Matrix::translation(v[0], v.size() > 1 ? v[1] : 0);
  }
  if (name == "scale") {
    const auto v = toNumbers(arguments, 1, 2);
    // A single number serves for both axes: "scale(2)" is 2 by 2.
    return Matrix::scaling(v[0], v.back());
  }
  if (name == "rotate") {
    auto v = toNumbers(arguments, 1, 3);
    if (v.size() == 2) throw ArtError("rotate takes one number or three");
    // Fills in a centre of 0 0 when just the angle is given.
    v.resize(3);
    return Matrix::translation(v[1], v[2]) * Matrix::rotation(v[0]) *
           Matrix::translation(-v[1], -v[2]);
  }
  if (name == "skewX" || name == "skewY") {
    const double slope = std::tan(toNumber(arguments) * std::numbers::pi / 180);
    // skewX shifts x by the slope times y, skewY the other way round. At 45 degrees the slope is
    // 1.
    return name == "skewX" ? Matrix{.c = slope} : Matrix{.b = slope};
  }
  if (name == "matrix") {
    const auto v = toNumbers(arguments, 6, 6);
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  throw ArtError(fmt::format("unknown transform \"{}\"", name));
}

std::array<int, 3> toColour(std::string_view text) {
  const bool hex = text.starts_with('#') && (text.size() == 4 || text.size() == 7) &&
                   text.find_first_not_of("0123456789abcdefABCDEF", 1) == text.npos;
  if (!hex) throw ArtError(fmt::format("\"{}\" is not a colour like #aabbcc", text));
  // One digit per channel for #rgb, two for #rrggbb.
  const std::size_t digits = text.size() / 3;
  std::array<int, 3> channels{};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const char* first = text.data() + 1 + i * digits;
    std::from_chars(first, first + digits, channels[i], 16);
    // Doubles the digit: a becomes aa.
    if (digits == 1) channels[i] *= 0x11;
  }
  return channels;
}

}  // namespace

// The result points into `text` and must not outlive it.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  while (!text.empty()) {
    const auto end = std::min(text.find_first_of(separators), text.size());
    if (const auto piece = trimmed(text.substr(0, end)); !piece.empty()) pieces.emplace_back(piece);
    // The last piece has no separator after it, and remove_prefix() must not go past the end.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return pieces;
}

std::vector<std::string> listItems(std::string_view text) {
  // With a bar, items may hold blanks: "a b|c" is "a b" and "c".
  return text.find('|') == text.npos ? split(text) : split(text, "|");
}

std::optional<double> asNumber(std::string_view text) {
  text = trimmed(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up, so "12px" is no number. from_chars() also accepts "inf" and
  // "nan", which are turned away here.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return {};
  return value;
}

double toNumber(std::string_view text) {
  if (const auto value = asNumber(text)) return *value;
  throw ArtError(fmt::format("\"{}\" is not a number", text));
}

std::vector<double> toNumbers(std::string_view text, std::size_t least, std::size_t most) {
  std::vector<double> numbers;
  for (const auto& piece : split(text, " ,\t\n")) numbers.push_back(toNumber(piece));
  if (numbers.size() < least || numbers.size() > most) {
    throw ArtError(
        fmt::format("\"{}\" should be {} number(s)", text,
                    least == most ? std::to_string(least) : fmt::format("{} to {}", least, most)));
  }
  return numbers;
}

Rect toRect(std::string_view text) {
  const auto v = toNumbers(text, 4, 4);
  const Rect rect{v[0], v[1], v[2], v[3]};
  if (rect.empty()) throw ArtError(fmt::format("the box \"{}\" is empty", text));
  return rect;
}

Matrix toMatrix(std::string_view text) {
  Matrix matrix;
  // Cutting at ")" leaves steps like "translate(5,0". Each is multiplied on the right, so the last
  // one written applies first: "translate(5,0) scale(2)" takes x = 10 to 20 and then to 25. Empty
  // text gives the identity.
  for (const auto& step : split(text, ")")) {
    const auto open = step.find('(');
    if (open == step.npos) throw ArtError(fmt::format("bad transform \"{}\"", text));
    matrix = matrix * transformStep(trimmed(step.substr(0, open)), step.substr(open + 1));
  }
  return matrix;
}

std::string numberText(double value) {
  if (!std::isfinite(value)) throw ArtError("the result is not a finite number");
  // Rounding residue, such as the cosine of a right angle, becomes a plain 0 instead of an
  // exponent. Nine significant digits are kept otherwise.
  return fmt::format("{:.9g}", std::abs(value) < 1e-9 ? 0 : value);
}

std::string matrixText(const Matrix& m) {
  return fmt::format("matrix({} {} {} {} {} {})", numberText(m.a), numberText(m.b), numberText(m.c),
                     numberText(m.d), numberText(m.tx), numberText(m.ty));
}

std::string mixColours(std::string_view from, std::string_view to, double share) {
  const auto a = toColour(from), b = toColour(to);
  std::string mixed = "#";
  for (std::size_t i = 0; i < a.size(); ++i) {
    // A share of 0 gives `from` and 1 gives `to`; the clamp matters for shares outside that range.
    // Halfway from #000 to #fff is 127.5, rounded to 128, so #808080.
    mixed += fmt::format("{:02x}", std::clamp(std::lround(std::lerp(a[i], b[i], share)), 0L, 255L));
  }
  return mixed;
}

std::string digest(std::string_view content) {
  gchar* sum = g_compute_checksum_for_string(G_CHECKSUM_MD5, content.data(), std::ssize(content));
  // The first 20 of the 32 hex digits. The checksum string is GLib's allocation, hence g_free().
  std::string text(sum, 20);
  g_free(sum);
  return text;
}

}  // namespace mirabont::art
