/*
 * Holds a test to a list of known faults, read into a set of tidied lines and compared with the
 * faults found in both directions. Mismatches are non-fatal failures, so one run reports them all.
 */
#include "support/to_mend.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace mirabont {
namespace {

/// The words of a line, less its comment, one blank apart.
std::string words(const std::string& line) {
  // Without a "#", find gives npos and substr keeps the whole line.
  std::istringstream in(line.substr(0, line.find('#')));
  std::string text;
  for (std::string word; in >> word;) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

ToMend::ToMend(int episode, const std::string& file)
    : file_(fmt::format("{}/tests/episodes/ep{}/{}", PROJECT_DIR, episode, file)) {
  // A file that cannot be opened leaves the list empty.
  std::ifstream in(file_);
  for (std::string line; std::getline(in, line);) {
    if (std::string fault = words(line); !fault.empty()) listed_.insert(std::move(fault));
  }
}

void ToMend::check(const std::map<std::string, std::string>& found) const {
  for (const auto& [fault, told] : found) {
    if (!listed_.contains(words(fault))) ADD_FAILURE() << told;
  }
  for (const std::string& fault : listed_) {
    if (!found.contains(fault))
      ADD_FAILURE() << file_ << ": " << fault << " is mended: take it off";
  }
}

}  // namespace mirabont
