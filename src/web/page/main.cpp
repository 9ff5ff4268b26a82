// The page renderer: reads one page from its standard input, and answers with the page laid out
// and painted, or with nothing if the page goes beyond its bounds. The game runs it with limits on
// its time, memory and files, so whatever a page does here, the game goes on.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "web/page/html_page.h"

namespace {

bool readFrame(std::string& frame) {
  char buffer[64 << 10];
  for (;;) {
    const auto length = mirabont::frameLength(frame);
    if (length && frame.size() >= mirabont::kFrameHeader + *length) return true;
    const auto n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    frame.append(buffer, static_cast<std::size_t>(n));
  }
}

bool writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

int main() {
  std::string frame;
  if (!readFrame(frame)) return EXIT_FAILURE;
  const auto request =
      mirabont::decodeRequest(std::string_view(frame).substr(mirabont::kFrameHeader));
  if (!request) return EXIT_FAILURE;
  const auto view = mirabont::renderPage(*request);
  const std::string answer = view ? mirabont::encode(*view, *request) : "";
  return writeAll(mirabont::framed(answer)) ? EXIT_SUCCESS : EXIT_FAILURE;
}
