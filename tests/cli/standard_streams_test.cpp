// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The stream buffers over the standard descriptors when a signal interrupts the system call
// they wait in: a read of an empty pipe, a write to a full one, and for a descriptor another
// program made non-blocking, the poll that waits in their place. A signal with a handler ends
// the wait with EINTR; that is no failure, and the buffer waits again, so that a program whose
// terminal is resized, or that a debugger looks at, loses nothing.
//
// The signal is sent only once the thread is seen waiting in the call (in
// /proc/self/task/TID/syscall) and the test waits until it has been taken, so that it always
// meets the wait and never the data that ends it.
#include "cli/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

namespace tallimere {
namespace {

// A handler that does nothing: it is there so that the signal interrupts the call.
void Interrupted(int /*signal*/) {}

// SIGUSR1 with that handler, without SA_RESTART, for the life of the object.
class InterruptingSignal {
 public:
  InterruptingSignal() {
    struct sigaction action {};
    action.sa_handler = Interrupted;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, &old_);
  }
  InterruptingSignal(const InterruptingSignal&) = delete;
  InterruptingSignal& operator=(const InterruptingSignal&) = delete;
  ~InterruptingSignal() { sigaction(SIGUSR1, &old_, nullptr); }

 private:
  struct sigaction old_ {};
};

// The number of the system call the thread waits in, or -1 while it runs.
long WaitingIn(pid_t thread) {
  std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  file >> number;  // "running" reads as no number
  return file ? number : -1;
}

// Whether SIGUSR1 waits to be taken by the thread (its SigPnd, in hexadecimal).
bool SignalPending(pid_t thread) {
  std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/status");
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("SigPnd:")) {
      std::uint64_t pending = 0;
      std::istringstream(line.substr(7)) >> std::hex >> pending;
      return (pending & (std::uint64_t{1} << (SIGUSR1 - 1))) != 0;
    }
  }
  return false;
}

// Waits, a millisecond at a time, for the condition or for the thread to have ended; false
// after half a minute, far beyond anything but a hang.
template <typename Condition>
bool Await(const std::atomic<bool>& ended, Condition condition) {
  for (int step = 0; step < 30000; ++step) {
    if (condition() || ended) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{1});
  }
  return false;
}

// A pipe whose two ends are closed with the object.
class TestPipe {
 public:
  TestPipe() {
    if (pipe2(ends_.data(), O_CLOEXEC) != 0) {
      throw std::system_error(errno, std::generic_category(), "pipe2");
    }
  }
  TestPipe(const TestPipe&) = delete;
  TestPipe& operator=(const TestPipe&) = delete;
  ~TestPipe() {
    CloseRead();
    CloseWrite();
  }
  [[nodiscard]] int Read() const { return ends_[0]; }
  [[nodiscard]] int Write() const { return ends_[1]; }
  void CloseRead() { Close(ends_[0]); }
  void CloseWrite() { Close(ends_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
  }
  std::array<int, 2> ends_{-1, -1};
};

void SetNonBlocking(int fd, bool on) {
  const int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
}

// Fills the pipe until a write would wait; gives the bytes written.
std::size_t Fill(int fd) {
  SetNonBlocking(fd, true);
  const std::string block(4096, 'f');
  std::size_t filled = 0;
  for (ssize_t n = 0; (n = ::write(fd, block.data(), block.size())) > 0;) {
    filled += static_cast<std::size_t>(n);
  }
  return filled;
}

// Reads what the pipe holds, without waiting for more.
std::string Drain(int fd) {
  SetNonBlocking(fd, true);
  std::string drained;
  std::array<char, 4096> block{};
  for (ssize_t n = 0; (n = ::read(fd, block.data(), block.size())) > 0;) {
    drained.append(block.data(), static_cast<std::size_t>(n));
  }
  return drained;
}

// Reads `size` bytes from the pipe, which are there.
void Skip(int fd, std::size_t size) {
  std::array<char, 4096> block{};
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::read(fd, block.data(), std::min(block.size(), size - done));
    if (n <= 0) {
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

TEST(StandardStreamsTest, ASignalDuringAWaitIsNoFailure) {
  static_cast<void>(signal(SIGPIPE, SIG_IGN));
  const InterruptingSignal interrupting;
  struct Case {
    const char* name;
    bool input;        // a read of an empty pipe, else a write to a full one
    bool nonblocking;  // the descriptor is non-blocking: the buffer waits in poll
    long call;         // the call it waits in
  };
  const Case kCases[] = {
      {"a read that waits", true, false, SYS_read},
      {"a read that polls", true, true, SYS_poll},
      {"a write that waits", false, false, SYS_write},
      {"a write that polls", false, true, SYS_poll},
  };
  const std::string data = "1998-12-25\n";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestPipe pipe;
    const std::size_t filled = c.input ? 0 : Fill(pipe.Write());
    SetNonBlocking(c.input ? pipe.Read() : pipe.Write(), c.nonblocking);

    std::atomic<pid_t> thread_id{0};
    std::atomic<bool> ended{false};
    std::string got;
    std::string written;
    std::optional<std::string> failure;
    std::thread thread([&] {
      thread_id = gettid();
      try {
        if (c.input) {
          FileInputBuffer in(pipe.Read());
          std::array<char, 64> read{};
          got.assign(read.data(),
                     static_cast<std::size_t>(in.sgetn(read.data(), std::ssize(data))));
        } else {
          FileOutputBuffer out(pipe.Write());
          out.sputn(data.data(), std::ssize(data));
        }
      } catch (const std::system_error& error) {
        failure = error.what();
      }
      ended = true;
    });
    const auto waiting = [&] { return WaitingIn(thread_id) == c.call; };
    const bool interrupted = Await(ended, [&] { return thread_id != 0 && waiting(); }) && !ended &&
                             pthread_kill(thread.native_handle(), SIGUSR1) == 0 &&
                             Await(ended, [&] { return !SignalPending(thread_id); }) &&
                             Await(ended, waiting);
    // What ends the wait: the data to read, or room for the data to write.
    if (interrupted && c.input) {
      EXPECT_EQ(::write(pipe.Write(), data.data(), data.size()), std::ssize(data));
    } else if (interrupted) {
      Skip(pipe.Read(), filled);
    }
    // Then the test's own end, so that a thread still waiting after a failure above meets the
    // end of input, or EPIPE. Its own end stays open until it has ended.
    if (c.input) {
      pipe.CloseWrite();
    } else {
      written = Drain(pipe.Read());
    }
    thread.join();
    if (!c.input) {
      written += Drain(pipe.Read());
    }
    EXPECT_TRUE(interrupted);
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(c.input ? got : written, data);
  }
}

}  // namespace
}  // namespace tallimere
