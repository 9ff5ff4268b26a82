#pragma once

#include <optional>
#include <string_view>

namespace mirabont {

/// The piece of an instance name between its underscores, counted from 1: piece 2 of "word_K_btn"
/// is "K". Empty when the name has fewer pieces.
std::string_view namePiece(std::string_view name, int index);

/// The last number in an instance name: 2 for "m2_btn" and for "keta4_n2_mc"; 0 when it has none.
int nameNumber(std::string_view name);

/// Matches a name against a pattern with at most one wildcard: "#" for a number, "?" for a capital
/// letter. Gives the number, or the letter's code, or 0 where the pattern has no wildcard.
std::optional<int> matchName(std::string_view pattern, std::string_view name);

}  // namespace mirabont
