/*
 * Checks claimed scores by running the game headless on the player's replay and comparing the
 * score it prints. Add queues a replay, a worker thread takes it in Work, Resimulate lays out its
 * files in a temporary folder and reads the summary, and Run starts the process and watches its
 * limits. A match is passed on to `reproduced_`. One mutex guards the queue, the counts, the stop
 * flag and the set of running process groups, which lets the destructor kill running games before
 * it joins the workers.
 */
#include "Verifier.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

extern char** environ;

namespace score {
namespace {

// What a re-simulation may print and write: its summary is one line, its log a few.
constexpr std::size_t kMaxOutput = 64 * 1024;
// 64 MiB (67,108,864 bytes), applied by the kernel to each file the game writes, not to their sum.
constexpr rlim_t kMaxFileBytes = 64u << 20;

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t done = 0;
  // One write may take only part of the text, so the rest is offered again from where it ended.
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // close comes first in the condition, so the descriptor is released even when the text was cut
  // short.
  return close(fd) == 0 && done == text.size();
}

// A fresh folder of its own under `root`, readable by this user only.
std::optional<std::filesystem::path> MakeSandbox(const std::filesystem::path& root) {
  std::string name = (root / "velora-verify-XXXXXX").string();
  if (!mkdtemp(name.data())) return std::nullopt;
  return std::filesystem::path(name);
}

}  // namespace

Verifier::Verifier(const VerifyLimits& limits, Reproduced reproduced, RequestLog& log)
    : limits_(limits), reproduced_(std::move(reproduced)), log_(log) {
  if (!enabled()) return;
  for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { Work(); });
}

Verifier::~Verifier() {
  {
    // Flag and kills share one lock with the fork in Run: a game is either registered by now and
    // killed here, or its worker sees `stopping_` and starts none. The lock is released before the
    // joins, since workers need it to finish.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
    for (const pid_t group : running_) kill(-group, SIGKILL);
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool Verifier::Add(RunReplay replay) {
  {
    const std::lock_guard lock(mutex_);
    // A full queue refuses instead of blocking the caller. With a limit of 2, a third waiting
    // replay is dropped; one already taken by a worker no longer counts.
    if (!enabled() || stopping_ || queue_.size() >= limits_.queue) {
      ++counts_.dropped;
      return false;
    }
    queue_.push_back(std::move(replay));
  }
  wake_.notify_one();
  return true;
}

Verifier::Counts Verifier::counts() const {
  const std::lock_guard lock(mutex_);
  Counts counts = counts_;
  counts.queued = queue_.size();
  counts.running = running_.size();
  return counts;
}

void Verifier::Work() {
  for (;;) {
    RunReplay replay;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      replay = std::move(queue_.front());
      queue_.pop_front();
    }
    std::string why;
    const auto reached = Resimulate(replay, why);
    // Only the exact score counts: a claim of 100 whose replay reaches 120 is not verified either.
    const bool verified = reached && *reached == replay.score;
    if (reached && !verified) why = "the replay reaches " + std::to_string(*reached);
    {
      const std::lock_guard lock(mutex_);
      ++(verified ? counts_.verified : counts_.failed);
    }
    log_.Add(RequestLog::Field(replay.address) + " verify " + RequestLog::Field(replay.idUser) + " " +
             std::to_string(replay.score) + (verified ? " reproduced" : " not verified: " + why));
    // Called on the worker's thread without the lock, so with several workers calls can overlap.
    if (verified) reproduced_(replay);
  }
}

std::optional<std::int64_t> Verifier::Resimulate(const RunReplay& replay, std::string& why) {
  if (replay.tape.size() + replay.progress.size() > limits_.maxBytes) {
    why = "the replay is larger than " + std::to_string(limits_.maxBytes) + " bytes";
    return std::nullopt;
  }
  const auto folder = MakeSandbox(limits_.sandboxes);
  if (!folder) {
    why = "no folder for it in " + limits_.sandboxes.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::optional<std::string> out;
  std::error_code ec;
  if (!WriteFile(*folder / "tape.txt", replay.tape) ||
      !WriteFile(*folder / "progress.txt", replay.progress) ||
      !std::filesystem::create_directory(*folder / "data", ec))
    why = "its files could not be written in " + folder->string();
  else
    out = Run(*folder, replay, why);
  // Done whatever the result, as the output is already in memory. A failed removal does not change
  // the verdict.
  std::filesystem::remove_all(*folder, ec);
  if (!out) return std::nullopt;
  // the summary is the last line
  std::string line = *out;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  // For "a\nb" the newline is at 1 and "b" is kept; without a newline the whole output is the
  // line.
  line = line.substr(line.rfind('\n') == std::string::npos ? 0 : line.rfind('\n') + 1);
  // With `false` bad JSON gives a discarded value instead of an exception, which would escape the
  // worker thread; is_object then rejects it.
  const auto summary = nlohmann::json::parse(line, nullptr, false);
  if (!summary.is_object() || !summary.contains("scoreBest") || !summary["scoreBest"].is_number_integer()) {
    why = "the game printed no summary";
    return std::nullopt;
  }
  return summary["scoreBest"].get<std::int64_t>();
}

std::optional<std::string> Verifier::Run(const std::filesystem::path& folder, const RunReplay& replay,
                                         std::string& why) {
  // everything the child needs is made before the fork: after it, only calls safe in a forked thread
  std::vector<std::string> arguments = {limits_.game.string(),
                                        "--headless",
                                        "--replay",
                                        (folder / "tape.txt").string(),
                                        "--progress",
                                        (folder / "progress.txt").string(),
                                        "--data-dir",
                                        (folder / "data").string(),
                                        "--seed",
                                        std::to_string(replay.seed),
                                        "--device-id=" + replay.idUser};
  if (replay.autoplay) arguments.emplace_back("--autoplay");
  std::vector<std::string> environment = {"HOME=" + folder.string(), "XDG_DATA_HOME=" + folder.string()};
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("HOME=") && !std::string_view(*e).starts_with("XDG_DATA_HOME="))
      environment.emplace_back(*e);
  // These point into the strings above, so `arguments` and `environment` must not change from here
  // on.
  std::vector<char*> argv, envp;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string logPath = (folder / "log.txt").string();
  const auto cpu = static_cast<rlim_t>(limits_.cpu.count());

  int pipeFds[2];
  // Close-on-exec keeps a game started by another worker from holding this write end open, which
  // would delay the end of output seen below.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    why = std::string("no pipe: ") + std::strerror(errno);
    return std::nullopt;
  }
  pid_t pid;
  {
    // registered under the lock, so that a stop kills what has started
    const std::lock_guard lock(mutex_);
    if (stopping_) {
      close(pipeFds[0]);
      close(pipeFds[1]);
      why = "the server is stopping";
      return std::nullopt;
    }
    pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      // the server's blocked stop signals and ignored SIGPIPE are not the game's
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      struct sigaction plain {};
      plain.sa_handler = SIG_DFL;
      sigaction(SIGPIPE, &plain, nullptr);
      // With a limit of 10 s the game gets SIGXCPU at 10 s of processor time and, if it survives
      // that, SIGKILL at 11.
      const rlimit cpuLimit{cpu, cpu + 1}, fileLimit{kMaxFileBytes, kMaxFileBytes}, noCore{0, 0};
      setrlimit(RLIMIT_CPU, &cpuLimit);
      setrlimit(RLIMIT_FSIZE, &fileLimit);
      setrlimit(RLIMIT_CORE, &noCore);
      const int in = open("/dev/null", O_RDONLY);
      const int err = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (in < 0 || err < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(pipeFds[1], STDOUT_FILENO) < 0 ||
          dup2(err, STDERR_FILENO) < 0 || chdir(folder.c_str()) != 0)
        _exit(127);
      close_range(3, ~0U, 0);  // the server's sockets and files stay the server's
      execve(argv[0], argv.data(), envp.data());
      // Reached only when execve failed; the parent then reports code 127. _exit skips the
      // server's exit handlers and buffers copied by the fork.
      _exit(127);
    }
    if (pid > 0) {
      setpgid(pid, pid);  // also here: a kill right after the fork must find the group
      running_.insert(pid);
    }
  }
  // While the parent held its own copy of the write end, read would never report the end of
  // output.
  close(pipeFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    why = std::string("no process: ") + std::strerror(errno);
    return std::nullopt;
  }
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + limits_.wall;
  bool late = false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      break;
    }
    pollfd ready{pipeFds[0], POLLIN, 0};
    // Waits at most a second per round: with 2500 ms left the rounds last up to 1000, 1000 and 500
    // ms.
    const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (polled < 0 && errno != EINTR) break;
    if (polled <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    // Past the cap, output is still read but thrown away, so the game does not block on a full
    // pipe.
    if (out.size() < kMaxOutput) out.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  // its end, or the deadline
  int status = 0;
  pid_t ended = 0;
  // The game may close its output before it exits, so its end is polled for under the same
  // deadline. After a late read the loop is skipped and `ended` stays 0, which leads to the kill.
  while (!late && (ended = waitpid(pid, &status, WNOHANG)) == 0) {
    late = std::chrono::steady_clock::now() >= deadline;
    if (!late) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (ended != pid) {
    kill(-pid, SIGKILL);
    // Collects the killed child so that no zombie stays behind; a signal to this thread only
    // restarts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  {
    const std::lock_guard lock(mutex_);
    running_.erase(pid);
  }
  // Tested before the status, which after our own kill would only show SIGKILL.
  if (late) {
    why = "it ran longer than " + std::to_string(limits_.wall.count()) + " s";
    return std::nullopt;
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
    why = "it took more than " + std::to_string(limits_.cpu.count()) + " s of processor time";
    return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = WIFEXITED(status) ? "the game ended with code " + std::to_string(WEXITSTATUS(status))
                            : "the game ended on signal " + std::to_string(WTERMSIG(status));
    return std::nullopt;
  }
  return out;
}

}  // namespace score
