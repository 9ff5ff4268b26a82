#pragma once

#include <cstdio>
#include <exception>
#include <string>

namespace mirabont {

/// Tells the user of a fault, in one line on stderr.
inline void report(const std::string& fault) {
  std::fprintf(stderr, "mirabont: %s\n", fault.c_str());
}

/// A stage's error handler: a broken contract is reported, and the game goes on.
inline void reportBreach(const std::exception& error) { report(error.what()); }

}  // namespace mirabont
