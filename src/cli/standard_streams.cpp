// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>

namespace tallimere {
namespace {

[[noreturn]] void ThrowErrno(const char* call) {
  throw std::system_error(errno, std::generic_category(), call);
}

// Waits until the descriptor can be read or written again, for a descriptor another program
// made non-blocking: its EAGAIN is no failure, only a pause.
void AwaitReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  while (poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) {
      ThrowErrno("poll");
    }
  }
}

bool MustWait() {
  return errno == EAGAIN || errno == EWOULDBLOCK;
}

}  // namespace

FileInputBuffer::int_type FileInputBuffer::underflow() {
  if (gptr() < egptr()) {
    return traits_type::to_int_type(*gptr());
  }
  for (;;) {
    const ssize_t count = ::read(fd_, block_.data(), block_.size());
    if (count > 0) {
      setg(block_.data(), block_.data(), block_.data() + count);
      return traits_type::to_int_type(block_.front());
    }
    if (count == 0) {
      return traits_type::eof();
    }
    if (MustWait()) {
      AwaitReady(fd_, POLLIN);
    } else if (errno != EINTR) {
      ThrowErrno("read");
    }
  }
}

std::streamsize FileOutputBuffer::xsputn(const char* text, std::streamsize size) {
  std::streamsize written = 0;
  while (written < size) {
    const ssize_t count = ::write(fd_, text + written, static_cast<std::size_t>(size - written));
    if (count >= 0) {
      written += count;
    } else if (MustWait()) {
      AwaitReady(fd_, POLLOUT);
    } else if (errno != EINTR) {
      ThrowErrno("write");
    }
  }
  return written;
}

FileOutputBuffer::int_type FileOutputBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

void FileOutputBuffer::CheckReader() const {
  // A pipe's write end polls as an error exactly when its last reader has closed it.
  struct stat status {};
  if (fstat(fd_, &status) != 0 || !S_ISFIFO(status.st_mode)) {
    return;
  }
  pollfd ready{fd_, POLLOUT, 0};
  if (poll(&ready, 1, 0) == 1 && (ready.revents & POLLERR) != 0) {
    // What write(2) does to a pipe without a reader: the signal to the writer, then EPIPE.
    static_cast<void>(std::raise(SIGPIPE));
    throw std::system_error(EPIPE, std::generic_category(), "write");
  }
}

void GuardStandardDescriptors() noexcept {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) {
      continue;  // open
    }
    // The lowest free number is fd itself, as the lower ones are open by now.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) {
      ::close(opened);
    }
  }
}

std::error_code CloseStandardOutput() noexcept {
  if (::close(STDOUT_FILENO) != 0) {
    return {errno, std::generic_category()};
  }
  return {};
}

}  // namespace tallimere
