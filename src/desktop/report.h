#pragma once

#include <cstdio>
#include <string>

namespace mirabont {

/// Tells the user of a fault, in one line on stderr.
inline void report(const std::string& fault) {
  std::fprintf(stderr, "mirabont: %s\n", fault.c_str());
}

}  // namespace mirabont
