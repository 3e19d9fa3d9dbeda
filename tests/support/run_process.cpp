// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/run_process.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

extern char** environ;

namespace tallimere::testing {
namespace {

class Pipe {
 public:
  Pipe() {
    if (pipe2(fds_.data(), O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe2 failed");
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
  }
  std::array<int, 2> fds_{-1, -1};
};

// A pseudo-terminal: the child has the terminal's side, the test the other. For standard
// input the test types on it with the terminal's defaults (echo, line editing); for an output
// it is raw, so that what the test reads is what the child wrote.
class Terminal {
 public:
  enum class Mode : std::uint8_t { kTyped, kRaw };

  explicit Terminal(Mode mode) {
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&test_, &terminal_, nullptr, mode == Mode::kRaw ? &raw : nullptr, nullptr) != 0) {
      throw std::runtime_error("openpty failed");
    }
    fcntl(test_, F_SETFD, FD_CLOEXEC);
    fcntl(terminal_, F_SETFD, FD_CLOEXEC);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  ~Terminal() {
    CloseTerminal();
    ::close(test_);
  }
  // The test's side: typed on for an input, read for an output.
  int TestSide() const { return test_; }
  int TerminalSide() const { return terminal_; }
  void CloseTerminal() {
    if (terminal_ >= 0) {
      ::close(terminal_);
      terminal_ = -1;
    }
  }

 private:
  int test_ = -1;
  int terminal_ = -1;
};

// A regular file of its own, already unlinked: gone when its descriptor is closed.
class TemporaryFile {
 public:
  TemporaryFile() {
    std::array<char, 32> name{"/tmp/tallimere-test-XXXXXX"};
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
      throw std::runtime_error("mkostemp failed");
    }
    ::unlink(name.data());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { ::close(fd_); }
  int Fd() const { return fd_; }

  void Write(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n <= 0) {
        throw std::runtime_error("writing a temporary file failed");
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    ::lseek(fd_, 0, SEEK_SET);
  }

  std::string Read() const {
    std::string bytes;
    std::array<char, 65536> block{};
    ::lseek(fd_, 0, SEEK_SET);
    for (ssize_t n = 0; (n = ::read(fd_, block.data(), block.size())) > 0;) {
      bytes.append(block.data(), static_cast<std::size_t>(n));
    }
    return bytes;
  }

 private:
  int fd_ = -1;
};

// What stands behind an output stream besides the pipe: the file or terminal of its setup.
struct OutputEnd {
  std::optional<TemporaryFile> file;
  std::optional<Terminal> terminal;

  explicit OutputEnd(OutputSetup setup) {
    if (setup == OutputSetup::kSmallFile) {
      file.emplace();
    } else if (setup == OutputSetup::kTerminal) {
      terminal.emplace(Terminal::Mode::kRaw);
    }
  }
};

// In the child, between fork and exec: gives the descriptor what the setup asks for instead of
// the pipe already on it. Only calls that are safe after fork.
void SetUpOutput(int fd, OutputSetup setup, const OutputEnd& end) {
  switch (setup) {
    case OutputSetup::kPipe:
      break;
    case OutputSetup::kSmallFile: {
      dup2(end.file->Fd(), fd);
      const rlimit limit{kSmallFileBytes, kSmallFileBytes};
      setrlimit(RLIMIT_FSIZE, &limit);
      static_cast<void>(signal(SIGXFSZ, SIG_IGN));
      break;
    }
    case OutputSetup::kTerminal:
      dup2(end.terminal->TerminalSide(), fd);
      break;
    case OutputSetup::kFull: {
      const int full = ::open("/dev/full", O_WRONLY);
      dup2(full, fd);
      ::close(full);
      break;
    }
    case OutputSetup::kClosed:
      ::close(fd);
      break;
    case OutputSetup::kBrokenPipe: {
      std::array<int, 2> ends{};
      if (pipe(ends.data()) == 0) {
        ::close(ends[0]);
        dup2(ends[1], fd);
        ::close(ends[1]);
      }
      break;
    }
  }
}

void SetUpInput(InputSetup setup, const std::optional<TemporaryFile>& file) {
  switch (setup) {
    case InputSetup::kPipe:
      break;
    case InputSetup::kFile:
      dup2(file->Fd(), STDIN_FILENO);
      break;
    case InputSetup::kDirectory: {
      const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
      dup2(directory, STDIN_FILENO);
      ::close(directory);
      break;
    }
    case InputSetup::kClosed:
      ::close(STDIN_FILENO);
      break;
  }
}

// Makes every close(2) of standard output fail with EIO from here on, across exec, by a seccomp
// filter on the system call and its first argument (the descriptor's number, in the low half
// of the argument's 64 bits).
void FailCloseOfStandardOutput() {
  constexpr std::uint32_t kLowHalf =
      offsetof(seccomp_data, args) + (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0);
  std::array<sock_filter, 6> filter = {{
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_close, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kLowHalf),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, STDOUT_FILENO, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  }};
  const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    _exit(126);
  }
}

// The started program, ended and reaped on every path out of Run: SIGKILL unless it has been
// waited for, so that a test that fails, throws or times out leaves no program running.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Its status once it has ended, waiting up to the deadline; std::nullopt past it, when it
  // is killed (and reaped) instead.
  std::optional<int> Wait(std::chrono::steady_clock::time_point deadline) {
    int status = 0;
    for (;;) {
      const pid_t ended = waitpid(pid_, &status, WNOHANG);
      if (ended == pid_ || (ended < 0 && errno != EINTR)) {
        pid_ = -1;
        return status;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        return std::nullopt;  // the destructor kills it
      }
      usleep(kWaitStepUs);
    }
  }

 private:
  static constexpr useconds_t kWaitStepUs = 2000;
  pid_t pid_;
};

ProcessResult Run(const std::vector<std::string>& argv, const std::string& input,
                  const std::vector<std::string>& extra_env, std::chrono::seconds timeout,
                  bool on_terminal, const StreamSetup& setup = {}) {
  // A program that exits before reading all its input must not take the test down with it.
  static_cast<void>(signal(SIGPIPE, SIG_IGN));
  Pipe in;
  Pipe out;
  Pipe err;
  std::optional<Terminal> terminal;
  if (on_terminal) {
    terminal.emplace(Terminal::Mode::kTyped);
  }
  std::optional<TemporaryFile> input_file;
  if (setup.in == InputSetup::kFile) {
    input_file.emplace();
    input_file->Write(input);
  }
  OutputEnd out_end(setup.out);
  OutputEnd err_end(setup.err);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  std::vector<char*> env;
  // Entries of extra_env replace the inherited ones of the same name.
  const auto overridden = [&extra_env](const std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('='));
    for (const std::string& extra : extra_env) {
      if (std::string_view(extra).substr(0, extra.find('=')) == name) {
        return true;
      }
    }
    return false;
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!overridden(*entry)) {
      env.push_back(*entry);
    }
  }
  for (const std::string& entry : extra_env) {
    env.push_back(const_cast<char*>(entry.c_str()));
  }
  env.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    dup2(terminal ? terminal->TerminalSide() : in.Read(), STDIN_FILENO);
    dup2(out.Write(), STDOUT_FILENO);
    dup2(err.Write(), STDERR_FILENO);
    SetUpInput(setup.in, input_file);
    SetUpOutput(STDOUT_FILENO, setup.out, out_end);
    SetUpOutput(STDERR_FILENO, setup.err, err_end);
    // The test itself ignores SIGPIPE, and an ignored signal stays ignored across exec.
    static_cast<void>(signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL));
    if (setup.close_of_output_fails) {
      FailCloseOfStandardOutput();
    }
    execve(args[0], args.data(), env.data());
    _exit(127);
  }
  Child child(pid);
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  // A stream on a terminal is read from the terminal instead of its pipe, which the program
  // no longer holds.
  int out_source = out.Read();
  int err_source = err.Read();
  for (auto [end, source] : {std::pair{&out_end, &out_source}, std::pair{&err_end, &err_source}}) {
    if (end->terminal) {
      end->terminal->CloseTerminal();
      *source = end->terminal->TestSide();
    }
  }
  if (terminal) {
    // Typed at once, as a user who types ahead; the terminal holds the lines until they are
    // read, and the end of input is typed too (Ctrl+D), never given by closing the terminal.
    terminal->CloseTerminal();
    in.CloseWrite();
    for (std::size_t typed = 0; typed < input.size();) {
      const ssize_t n = ::write(terminal->TestSide(), input.data() + typed, input.size() - typed);
      if (n <= 0) {
        throw std::runtime_error("typing on the terminal failed");
      }
      typed += static_cast<std::size_t>(n);
    }
  }
  fcntl(in.Write(), F_SETFL, O_NONBLOCK);

  ProcessResult result;
  std::size_t written = 0;
  if (input.empty() || terminal || input_file) {
    in.CloseWrite();
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool out_open = true;
  bool err_open = true;
  std::array<char, 65536> buffer{};
  while (out_open || err_open) {
    std::vector<pollfd> fds;
    if (out_open) {
      fds.push_back({out_source, POLLIN, 0});
    }
    if (err_open) {
      fds.push_back({err_source, POLLIN, 0});
    }
    if (in.Write() >= 0) {
      fds.push_back({in.Write(), POLLOUT, 0});
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      break;
    }
    if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) {
      throw std::runtime_error("poll failed");
    }
    for (const pollfd& fd : fds) {
      if (fd.revents == 0) {
        continue;
      }
      if (fd.fd == in.Write()) {
        const ssize_t n = ::write(fd.fd, input.data() + written, input.size() - written);
        if (n > 0) {
          written += static_cast<std::size_t>(n);
        }
        if (n < 0 || written == input.size()) {
          in.CloseWrite();
        }
        continue;
      }
      // A terminal whose program has gone reads as an error (EIO) rather than an end.
      const ssize_t n = ::read(fd.fd, buffer.data(), buffer.size());
      std::string& sink = fd.fd == out_source ? result.out : result.err;
      if (n > 0) {
        sink.append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        (fd.fd == out_source ? out_open : err_open) = false;
      }
    }
  }
  // Both streams closed: the program has ended, or is about to (a program that closed them
  // and runs on is killed at the deadline).
  const std::optional<int> ended = result.timed_out ? std::nullopt : child.Wait(deadline);
  result.timed_out = !ended.has_value();
  const int status = ended.value_or(0);
  if (!result.timed_out && WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  }
  if (!result.timed_out && WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  if (out_end.file) {
    result.out = out_end.file->Read();
  }
  if (err_end.file) {
    result.err = err_end.file->Read();
  }
  return result;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input,
                         const std::vector<std::string>& extra_env, std::chrono::seconds timeout) {
  return Run(argv, input, extra_env, timeout, false);
}

ProcessResult RunProcessWith(const std::vector<std::string>& argv, const StreamSetup& setup,
                             const std::string& input, const std::vector<std::string>& extra_env) {
  return Run(argv, input, extra_env, std::chrono::seconds{30}, false, setup);
}

ProcessResult RunProcessOnTerminal(const std::vector<std::string>& argv, const std::string& typed,
                                   const std::vector<std::string>& extra_env) {
  return Run(argv, typed, extra_env, std::chrono::seconds{30}, true);
}

}  // namespace tallimere::testing
