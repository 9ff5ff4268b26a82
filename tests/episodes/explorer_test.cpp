#include "support/explorer.h"
#include "support/to_mend.h"

#include <gtest/gtest.h>

namespace mirabont {
namespace {

TEST(Explorer, FindsNoDeadEndNoStuckHintAndNothingOutOfReach) {
  const Exploration exploration = explore(EPISODE);
  std::printf("%zu states\n", exploration.states);
  for (const std::string& fault : exploration.faults) ADD_FAILURE() << fault;
  // The back arrow and a place never share a fingertip, in any view.
  ToMend(EPISODE, "back-arrow-views-to-mend.txt").check(exploration.near_back);
}

}  // namespace
}  // namespace mirabont
