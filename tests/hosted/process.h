#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace mirabont {

/// Polls until the condition holds. Gives up, and says so, only after far longer than it can take.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

/// A child process, which is ended with this object or with the test program.
class Process {
 public:
  /// It starts in an empty folder, with only the given variables ("NAME=value") set.
  Process(std::vector<std::string> command, std::vector<std::string> environment);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  bool running();
  /// Ends it at once, with no chance to tidy up.
  void kill();
  /// The exit status; nothing if the process does not end, or is killed by a signal.
  std::optional<int> wait();
  std::string output() const { return readFile(folder_ / "stdout"); }
  std::string errors() const { return readFile(folder_ / "stderr"); }

 private:
  TempFolder folder_;
  pid_t id_ = 0;
  std::optional<int> status_;
};

}  // namespace mirabont
