#pragma once
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.hpp"

// Runs `argv` with stdout on a pipe and stderr in `errPath`; the child's pid, or -1. The child reads
// the source tree's data (the shipped goals) wherever the build folder is, unless the caller says otherwise.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::string& errPath, int& outFd) {
  setenv("VELORA_DATA", VELORA_TEST_DATA, 0);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(pipeFds[1]);
  outFd = pipeFds[0];
  return pid;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

inline int ExitCode(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A TCP port of the loopback address that is free now (another may take it before it is bound).
inline int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return 0;
  }
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Lifts the limits on posts, for tests that post many players from one address.
inline const std::vector<std::string> kUnlimitedPosts = {
    "--posts-per-address", "0", "--posts-per-device", "0", "--new-players-per-address", "0"};

// A TCP connection to a loopback port that sends and reads bytes as they are, for requests no
// HTTP client would send.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~RawConnection() {
    if (fd_ >= 0) close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // False when the server has closed the connection.
  bool Send(const std::string& bytes) {
    return fd_ >= 0 &&
           send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  void CloseSending() { shutdown(fd_, SHUT_WR); }
  // What arrives until the server closes the connection, or `until` is in it, or `wait` passes
  // without a byte.
  std::string Read(const std::string& until = "", int wait = 10000) {
    std::string got;
    pollfd ready{fd_, POLLIN, 0};
    char buffer[4096];
    while ((until.empty() || got.find(until) == std::string::npos) && poll(&ready, 1, wait) == 1) {
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closedByServer_ = true;
        break;
      }
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  // Whether a Read ended because the server closed the connection.
  bool closedByServer() const { return closedByServer_; }

 private:
  int fd_;
  bool closedByServer_ = false;
};

// As many descriptors as the system allows, for tests that hold thousands of connections.
inline void RaiseDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// velora-server run to its end, as an operator would run it.
struct ServerRun {
  int exitCode = -1;
  std::string out, err;
};

inline ServerRun RunServer(std::vector<std::string> arguments) {
  const TempDir logs;
  arguments.insert(arguments.begin(), VELORA_SERVER);
  int outFd = -1;
  const pid_t pid = Spawn(arguments, (logs.path / "stderr").string(), outFd);
  ServerRun run;
  char buffer[4096];
  for (ssize_t n; (n = read(outFd, buffer, sizeof buffer)) > 0;)
    run.out.append(buffer, static_cast<std::size_t>(n));
  close(outFd);
  run.exitCode = ExitCode(pid);
  run.err = ReadFile(logs.path / "stderr");
  return run;
}

// A velora-server serving on a free loopback port until it is stopped.
class ServerProcess {
 public:
  // Starts the server on `db` with `extra` options; port() is 0 when it did not come up.
  explicit ServerProcess(const std::string& db, std::vector<std::string> extra = {}) {
    std::vector<std::string> argv = {VELORA_SERVER, "--listen", "127.0.0.1:0", "--db", db, "--threads", "4"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    int outFd = -1;
    pid_ = Spawn(argv, errPath(), outFd);
    // the first line on stdout names the port the server bound
    std::string line;
    char c;
    while (read(outFd, &c, 1) == 1 && c != '\n') line += c;
    close(outFd);
    const auto colon = line.rfind(':');
    if (line.starts_with("listening on ") && colon != std::string::npos)
      port_ = std::atoi(line.c_str() + colon + 1);
  }
  ~ServerProcess() {
    if (pid_ > 0) Stop();
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // SIGTERM, then the exit code.
  int Stop() {
    kill(pid_, SIGTERM);
    const int code = ExitCode(pid_);
    pid_ = -1;
    return code;
  }
  std::string log() const { return ReadFile(errPath()); }

 private:
  std::string errPath() const { return (logs_.path / "stderr").string(); }

  TempDir logs_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// A PostgreSQL server of Debian's packages in a temporary folder on a loopback port, run as
// "nobody" when the tests run as root (PostgreSQL refuses root).
class PostgresCluster {
 public:
  PostgresCluster() {
    const std::filesystem::path root = "/usr/lib/postgresql";
    std::error_code ec;
    for (const auto& version : std::filesystem::directory_iterator(root, ec))
      if (std::filesystem::exists(version.path() / "bin/initdb")) bin_ = version.path() / "bin";
    if (bin_.empty()) {
      skipReason_ = "PostgreSQL is not installed (scripts/install-deps installs it)";
      return;
    }
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody) {
        skipReason_ = "running as root without a \"nobody\" user to run PostgreSQL as";
        return;
      }
      if (chown(dir_.path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
        skipReason_ = "cannot hand the cluster's folder to \"nobody\"";
        return;
      }
      asUser_ = {"/usr/sbin/runuser", "-u", "nobody", "--"};
    }
    const std::string data = (dir_.path / "data").string();
    if (Run({(bin_ / "initdb").string(), "-D", data, "-U", "velora", "-A", "trust", "--no-sync", "-E", "UTF8",
             "--locale=C"}) != 0) {
      skipReason_ = "initdb failed: " + ReadFile(dir_.path / "log");
      return;
    }
    // A port found free may be taken before the server binds it: then try another.
    for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
      const int port = FreeLoopbackPort();
      const std::string options = "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(port) +
                                  " -c unix_socket_directories=" + dir_.path.string() +
                                  " -c fsync=off -c max_connections=40 -c shared_buffers=16MB";
      if (Run({(bin_ / "pg_ctl").string(), "-D", data, "-l", (dir_.path / "server.log").string(), "-o",
               options, "-w", "-t", "60", "start"}) == 0)
        port_ = port;
    }
    if (port_ == 0) skipReason_ = "PostgreSQL did not start: " + ReadFile(dir_.path / "server.log");
  }
  ~PostgresCluster() {
    if (port_ != 0)
      Run({(bin_ / "pg_ctl").string(), "-D", (dir_.path / "data").string(), "-m", "immediate", "stop"});
  }

  // Empty when the server runs; otherwise why it cannot.
  const std::string& skipReason() const { return skipReason_; }
  std::string address() const {
    return "postgresql://velora@127.0.0.1:" + std::to_string(port_) + "/postgres";
  }

 private:
  int Run(std::vector<std::string> argv) {
    argv.insert(argv.begin(), asUser_.begin(), asUser_.end());
    int outFd = -1;
    const pid_t pid = Spawn(argv, (dir_.path / "log").string(), outFd);
    char buffer[512];
    while (read(outFd, buffer, sizeof buffer) > 0) {
    }
    close(outFd);
    return ExitCode(pid);
  }

  TempDir dir_;
  std::filesystem::path bin_;
  std::vector<std::string> asUser_;
  std::string skipReason_;
  int port_ = 0;
};
