#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

/// Reading and writing attribute values. The readers throw ArtError.
namespace mirabont::art {

std::string_view trimmed(std::string_view text);
/// The non-empty, trimmed pieces between any of the separators.
std::vector<std::string> split(std::string_view text, std::string_view separators = " \t\n");
/// The items of a list: divided by "|" if there is one, else by blanks.
std::vector<std::string> listItems(std::string_view text);

std::optional<double> asNumber(std::string_view text);
double toNumber(std::string_view text);
/// From `least` to `most` numbers, divided by blanks or commas.
std::vector<double> toNumbers(std::string_view text, std::size_t least, std::size_t most);
/// "x y width height"
Rect toRect(std::string_view text);
/// An SVG transform list.
Matrix toMatrix(std::string_view text);

std::string numberText(double value);
std::string matrixText(const Matrix& matrix);

/// Blends two colours written as #rgb or #rrggbb.
std::string mixColours(std::string_view from, std::string_view to, double share);

/// A short name for a content, the same in every run.
std::string digest(std::string_view content);

}  // namespace mirabont::art
