#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/result.h"
#include "web/page_message.h"

namespace mirabont {

/// What one page may cost the page renderer, and where that program is.
struct PageLimits {
  std::filesystem::path program;
  std::chrono::milliseconds deadline{4000};
  unsigned cpu_seconds = 3;
  std::size_t memory = std::size_t{1} << 30;
  unsigned open_files = 32;
  std::size_t largest_answer = 32 << 20;
};

/// The page renderer beside the running program, with the usual limits.
PageLimits usualPageLimits();

/// Lays pages out and paints them, and decodes pictures, in a process of their own, so that nothing
/// from outside can take the game down or hold it up. The process and all it started are killed
/// at its deadline; a crash, a late answer, an answer past its size and a page past the renderer's
/// bounds are all failures. Only poll() does any work, and gives any answer, and it never waits.
class PageRenderer {
 public:
  using Answer = std::function<void(Result<PageView>)>;
  /// Null on any failure.
  using PictureAnswer = std::function<void(std::shared_ptr<const Bitmap>)>;

  explicit PageRenderer(PageLimits limits);
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;
  ~PageRenderer();

  /// Each in place of the run under way, whose answer is never given.
  void render(PageRequest request, Answer answer);
  void decode(PictureRequest request, PictureAnswer answer);
  void cancel();
  bool busy() const { return run_ != nullptr; }
  /// Moves the run on, and gives its answer once it is over.
  void poll();

 private:
  struct Run;

  void start(std::string message, std::function<void(Result<std::string>)> answer);
  void finish(Result<std::string> result);
  void end(Run& run);
  void reap();

  PageLimits limits_;
  std::unique_ptr<Run> run_;
  std::vector<pid_t> ended_;  ///< Killed, and not yet reaped.
};

}  // namespace mirabont
