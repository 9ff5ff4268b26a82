#include "web/page_renderer.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

extern char** environ;

namespace mirabont {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMostReadAtOnce = 4 << 20;
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves terabytes of address space for its shadow as the renderer starts, so
// there its memory is bounded by the processor time and the deadline alone.
constexpr bool kBoundsAddressSpace = false;
#else
constexpr bool kBoundsAddressSpace = true;
#endif

/// At most `most`, or the game's own hard limit if that is lower: no process may raise that.
bool limit(pid_t pid, int resource, rlim_t most) {
  const auto which = static_cast<__rlimit_resource>(resource);
  rlimit own{};
  if (getrlimit(which, &own) != 0) return false;
  const rlim_t lowest = own.rlim_max == RLIM_INFINITY ? most : std::min(most, own.rlim_max);
  const rlimit both{lowest, lowest};
  return prlimit(pid, which, &both, nullptr) == 0;
}

/// The renderer gets no environment: nothing of the player's settings, paths or proxies. A
/// sanitized build keeps the sanitizers' own options, which its tests set.
std::vector<char*> environment() {
  std::vector<char*> kept;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  for (char** entry = environ; *entry; ++entry) {
    if (std::string_view(*entry).find("SAN_OPTIONS=") != std::string_view::npos) {
      kept.push_back(*entry);
    }
  }
#endif
  kept.push_back(nullptr);
  return kept;
}

/// Starts the program on one end of a socket pair as its standard input and output, with nothing
/// else of the game's open, and returns its id and the other end; -1 for the id if it cannot.
std::pair<pid_t, int> spawn(const std::filesystem::path& program) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  // A group of its own, so that whatever it starts ends with it.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::string path = program.string();
  char* arguments[] = {path.data(), nullptr};
  pid_t pid = -1;
  auto variables = environment();
  if (posix_spawn(&pid, path.c_str(), &actions, &attributes, arguments, variables.data()) != 0)
    pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (pid < 0 || fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0) {
    close(ends[0]);
    return {pid, -1};
  }
  return {pid, ends[0]};
}

}  // namespace

PageLimits usualPageLimits() {
  const std::unique_ptr<char, void (*)(void*)> folder(SDL_GetBasePath(), SDL_free);
  return {.program = std::filesystem::path(folder ? folder.get() : ".") / "mirabont-page"};
}

struct PageRenderer::Run {
  std::function<void(Result<std::string>)> answer;
  pid_t pid = -1;
  int socket = -1;
  Clock::time_point deadline;
  std::string out;
  std::size_t sent = 0;
  std::string in;
  std::optional<std::string> failure;  ///< Given by the next poll.
};

PageRenderer::PageRenderer(PageLimits limits) : limits_(std::move(limits)) {}

PageRenderer::~PageRenderer() {
  cancel();
  for (const pid_t pid : ended_) waitpid(pid, nullptr, 0);
}

void PageRenderer::render(PageRequest request, Answer answer) {
  auto message = encode(request);
  start(std::move(message),
        [request = std::move(request), answer = std::move(answer)](Result<std::string> bytes) {
          if (!bytes) return answer(Failure{bytes.error()});
          if (bytes->empty()) return answer(Failure{"the page goes beyond what a header can hold"});
          auto view = decodeView(*bytes, request);
          if (!view) return answer(Failure{"the page renderer failed"});
          answer(std::move(*view));
        });
}

void PageRenderer::decode(PictureRequest request, PictureAnswer answer) {
  auto message = encode(request);
  start(std::move(message),
        [request = std::move(request), answer = std::move(answer)](Result<std::string> bytes) {
          answer(bytes && !bytes->empty() ? decodePicture(*bytes, request) : nullptr);
        });
}

void PageRenderer::start(std::string message, std::function<void(Result<std::string>)> answer) {
  cancel();
  auto run = std::make_unique<Run>(Run{.answer = std::move(answer)});
  run->out = framed(std::move(message));
  run->deadline = Clock::now() + limits_.deadline;
  std::tie(run->pid, run->socket) = spawn(limits_.program);
  run_ = std::move(run);
  if (run_->pid < 0 || run_->socket < 0) {
    run_->failure = "the page renderer cannot start";
    return;
  }
  // Before the request is sent, and so before the renderer can spend anything on it.
  const bool limited = (!kBoundsAddressSpace || limit(run_->pid, RLIMIT_AS, limits_.memory)) &&
                       limit(run_->pid, RLIMIT_CPU, limits_.cpu_seconds) &&
                       limit(run_->pid, RLIMIT_NOFILE, limits_.open_files) &&
                       limit(run_->pid, RLIMIT_CORE, 0);
  if (!limited) run_->failure = "the page renderer cannot be limited";
}

void PageRenderer::cancel() {
  if (const auto run = std::move(run_)) end(*run);
}

void PageRenderer::end(Run& run) {
  if (run.socket >= 0) close(run.socket);
  if (run.pid > 0) {
    kill(-run.pid, SIGKILL);
    kill(run.pid, SIGKILL);
    ended_.push_back(run.pid);
  }
}

void PageRenderer::finish(Result<std::string> result) {
  const auto run = std::move(run_);
  end(*run);
  // The answer may well start another run.
  run->answer(std::move(result));
}

void PageRenderer::reap() {
  std::erase_if(ended_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void PageRenderer::poll() {
  reap();
  if (!run_) return;
  Run& run = *run_;
  if (run.failure) return finish(Failure{*run.failure});
  if (Clock::now() > run.deadline) return finish(Failure{"the page took too long"});

  while (run.sent < run.out.size()) {
    const auto n = send(run.socket, run.out.data() + run.sent, run.out.size() - run.sent,
                        MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      run.sent += static_cast<std::size_t>(n);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
      return;
    } else {
      return finish(Failure{"the page renderer stopped"});
    }
  }

  char buffer[64 << 10];
  for (std::size_t read = 0; read < kMostReadAtOnce;) {
    const auto n = recv(run.socket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) return finish(Failure{"the page renderer stopped"});
    run.in.append(buffer, static_cast<std::size_t>(n));
    read += static_cast<std::size_t>(n);

    const auto length = frameLength(run.in);
    if (!length) continue;
    if (*length > limits_.largest_answer) return finish(Failure{"the page is too large to show"});
    if (run.in.size() < kFrameHeader + *length) continue;
    if (run.in.size() > kFrameHeader + *length) return finish(Failure{"the page renderer failed"});
    return finish(run.in.substr(kFrameHeader));
  }
}

}  // namespace mirabont
