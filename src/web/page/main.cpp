// The page renderer: reads one request from its standard input, a page or a picture, and answers
// with the page laid out and painted, or the picture decoded at its size; with nothing if it goes
// beyond its bounds. The game runs it with limits on its time, memory and files, and once it has
// its fonts and its request it can do no more than compute and answer, so whatever a page or a
// picture does here, the game goes on.
#include <seccomp.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "web/page/html_page.h"
#include "web/page/image_file.h"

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

/// From here on the process may only manage its memory, write its answer and error output, and
/// end: any other call ends it at once.
bool confine() {
  const std::unique_ptr<void, void (*)(scmp_filter_ctx)> filter(seccomp_init(SCMP_ACT_KILL_PROCESS),
                                                                seccomp_release);
  if (!filter) return false;
  const auto allow = [&](int call, auto... conditions) {
    return seccomp_rule_add(filter.get(), SCMP_ACT_ALLOW, call, sizeof...(conditions),
                            conditions...) == 0;
  };
  const auto no_exec = SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer tests whether memory can be read through a pipe of its own, and sets up its
  // own signal stacks. Its leak check at exit is stopped by the filter: the answer is out by then.
  for (const int call :
       {SCMP_SYS(pipe2), SCMP_SYS(write), SCMP_SYS(read), SCMP_SYS(close), SCMP_SYS(getpid),
        SCMP_SYS(gettid), SCMP_SYS(sched_yield), SCMP_SYS(sigaltstack), SCMP_SYS(prctl)}) {
    if (!allow(call)) return false;
  }
#endif
  return allow(SCMP_SYS(write), SCMP_A0(SCMP_CMP_EQ, STDOUT_FILENO)) &&
         allow(SCMP_SYS(write), SCMP_A0(SCMP_CMP_EQ, STDERR_FILENO)) && allow(SCMP_SYS(brk)) &&
         allow(SCMP_SYS(mmap), no_exec) && allow(SCMP_SYS(mprotect), no_exec) &&
         allow(SCMP_SYS(munmap)) && allow(SCMP_SYS(mremap)) && allow(SCMP_SYS(madvise)) &&
         allow(SCMP_SYS(futex)) && allow(SCMP_SYS(clock_gettime)) &&
         allow(SCMP_SYS(rt_sigreturn)) && allow(SCMP_SYS(exit)) && allow(SCMP_SYS(exit_group)) &&
         seccomp_load(filter.get()) == 0;
}

}  // namespace

int main() {
  using namespace mirabont;
  readFonts();
  std::string frame;
  if (!readFrame(frame)) return EXIT_FAILURE;
  // Unread, the rest of standard input is closed to it with the rest of the system.
  if (!confine()) return EXIT_FAILURE;
  const auto request = decodeRequest(std::string_view(frame).substr(kFrameHeader));
  if (!request) return EXIT_FAILURE;
  std::string answer;
  if (const auto* page = std::get_if<PageRequest>(&*request)) {
    if (const auto view = renderPage(*page)) answer = encode(*view);
  } else if (const auto* picture = std::get_if<PictureRequest>(&*request)) {
    if (const auto bitmap = fitPicture(picture->file, picture->most)) answer = encode(*bitmap);
  }
  return writeAll(framed(std::move(answer))) ? EXIT_SUCCESS : EXIT_FAILURE;
}
