/*
 * Starts a program with fork and exec in a temporary folder, where its output and errors go to
 * files, and follows it by polling. running() alone calls waitpid and keeps the result in status_,
 * on which wait(), kill() and the destructor rely.
 */
#include "hosted/process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace mirabont {
namespace {

// The pointers lead into the given strings, which must stay alive and unchanged while they are
// used.
std::vector<char*> nullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

bool eventually(const std::function<bool()>& condition) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + 60s;
  while (!condition()) {
    if (steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

Process::Process(std::vector<std::string> command, std::vector<std::string> environment) {
  // A program built with the sanitizers hears their settings as the tests do.
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  }
  // Taken after the last push_back, which could move the strings.
  const auto arguments = nullTerminated(command);
  const auto variables = nullTerminated(environment);
  id_ = fork();
  if (id_ < 0) throw std::runtime_error("cannot start " + command[0]);
  if (id_ > 0) return;

  // The kernel sends this signal when the parent ends, and the setting outlasts the exec.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (chdir(folder_.path().c_str()) == 0) {
    dup2(creat("stdout", S_IRUSR | S_IWUSR), STDOUT_FILENO);
    dup2(creat("stderr", S_IRUSR | S_IWUSR), STDERR_FILENO);
    execvpe(arguments[0], arguments.data(), variables.data());
  }
  // Reached only if chdir or exec fails. Leaving by _exit skips the exit handlers copied from the
  // parent.
  _exit(127);
}

Process::~Process() {
  // SIGTERM gives the child up to a minute to end by itself before SIGKILL.
  for (const int signal : {SIGTERM, SIGKILL}) {
    if (running()) ::kill(id_, signal);
    wait();
  }
}

void Process::kill() {
  if (running()) ::kill(id_, SIGKILL);
  wait();
}

bool Process::running() {
  // Once reaped, the id may pass to another process, so a stored status stops any further waitpid.
  if (int status = 0; !status_ && waitpid(id_, &status, WNOHANG) == id_) status_ = status;
  return !status_;
}

std::optional<int> Process::wait() {
  if (!eventually([this] { return !running(); }) || !WIFEXITED(*status_)) return std::nullopt;
  return WEXITSTATUS(*status_);
}

}  // namespace mirabont
