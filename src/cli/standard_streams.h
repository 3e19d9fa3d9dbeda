// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli's standard input, output and error as C++ stream buffers straight over their
// file descriptors, so that nothing the system reports is lost on the way.
//
// A failed read(2) or write(2) is thrown out of the buffer as a std::system_error holding the
// call's errno. A std::istream or std::ostream over the buffer turns it into badbit, as the
// streams do with every exception of their buffer; the command line reads and writes through
// the buffers themselves where it must tell a failure from the end of input and say why.
#pragma once

#include <array>
#include <streambuf>
#include <system_error>

namespace tallimere {

// Reads the descriptor in blocks; the end of the file is the end of the input.
class FileInputBuffer final : public std::streambuf {
 public:
  explicit FileInputBuffer(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override;

 private:
  static constexpr std::size_t kBlockBytes = 65536;
  int fd_;
  std::array<char, kBlockBytes> block_{};
};

// Writes every text to the descriptor at once, with nothing kept back: a text is out, or its
// failure is thrown, before the call returns.
class FileOutputBuffer final : public std::streambuf {
 public:
  explicit FileOutputBuffer(int fd) : fd_(fd) {}

  // For a writer with nothing to write: when the descriptor is a pipe whose reader has gone,
  // fails as the next write would, SIGPIPE raised and EPIPE thrown, so that such a writer
  // notices before it has something to write; returns for anything else.
  void CheckReader() const;

 protected:
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int_type overflow(int_type c) override;

 private:
  int fd_;
};

// Gives each of the standard descriptors 0, 1 and 2 that the process was started without an
// open file that refuses it: /dev/null for writing on standard input, for reading on standard
// output and error. So every read or write of a closed standard stream fails (EBADF) and no
// file the process opens later takes its number. Called first thing in main.
void GuardStandardDescriptors() noexcept;

// Closes standard output, as the last thing before exit: some file systems report a failed
// write only then. Gives the error of the close, if any.
std::error_code CloseStandardOutput() noexcept;

}  // namespace tallimere
