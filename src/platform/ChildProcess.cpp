/*
 * Runs another program as a child process and hands back its output line by line. Start forks with
 * a pipe in place of the child's stdout; ReadLine polls the read end against a deadline and keeps
 * the bytes past a line feed in pending_ for the next call. Stop and StopWithoutWaiting both close
 * the pipe and leave pid_ and out_ at -1, the state in which later calls do nothing.
 */
#include "platform/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace platform {

std::optional<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments,
                                                const std::filesystem::path& errorLog) {
  const int log =
      errorLog.empty() ? -1 : open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (!errorLog.empty() && log < 0) return std::nullopt;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    if (log >= 0) close(log);
    return std::nullopt;
  }
  // The argument array is built before the fork, so the child need not allocate memory. argv must
  // outlive pointers, which points into its strings.
  std::vector<std::string> argv = {program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    if (log >= 0) close(log);
    return std::nullopt;
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    if (log >= 0) dup2(log, STDERR_FILENO);
    // it ends with this process too, even one that is killed
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // the child takes the default signal dispositions and mask, whatever this process set
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    execv(pointers[0], pointers.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent. Start returns an object even then.
    _exit(127);
  }
  // With the parent's write end closed, read reports end of file once the child's side is closed
  // too.
  close(fds[1]);
  if (log >= 0) close(log);
  return ChildProcess(pid, fds[0]);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), out_(other.out_), pending_(std::move(other.pending_)) {
  // Marks the moved-from object as empty, so its destructor neither closes the pipe nor signals
  // the child.
  other.pid_ = -1;
  other.out_ = -1;
}

ChildProcess::~ChildProcess() { Stop(); }

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (out_ >= 0) {
    if (const auto at = pending_.find('\n'); at != std::string::npos) {
      std::string line = pending_.substr(0, at);
      pending_.erase(0, at + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd ready{out_, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, where the time left is computed anew.
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (out_ >= 0) close(out_);
  out_ = -1;
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + grace;
  pid_t done = 0;
  while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (done == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  // A child ended by SIGTERM (15) gives 143, one that needed SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ChildProcess::StopWithoutWaiting() {
  if (out_ >= 0) close(out_);
  out_ = -1;
  if (pid_ > 0) kill(pid_, SIGTERM);
  pid_ = -1;
}

}  // namespace platform
