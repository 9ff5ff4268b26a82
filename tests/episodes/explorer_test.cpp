#include "support/explorer.h"

#include <gtest/gtest.h>

namespace mirabont {
namespace {

TEST(Explorer, FindsNoDeadEndNoStuckHintAndNothingOutOfReach) {
  const Exploration exploration = explore(EPISODE);
  std::printf("%zu states\n", exploration.states);
  for (const std::string& fault : exploration.faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace mirabont
