// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <string>

namespace tallimere {
namespace {

// The longest name a folder entry may have, in bytes, on the file systems Linux has.
constexpr qsizetype kLongestName = 255;
constexpr std::string_view kAsideEnd = ".saving";

// A file descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }
  // Closes the one it holds, if any, and holds this one.
  void reset(int fd) {
    if (fd_ >= 0) {
      close(fd_);
    }
    fd_ = fd;
  }

 private:
  int fd_;
};

QString Reason(int error) {
  return qt_error_string(error);
}

// ".NAME.saving", the name cut to leave room for the rest.
QByteArray AsideName(const QByteArray& name) {
  const qsizetype room = kLongestName - 1 - static_cast<qsizetype>(kAsideEnd.size());
  return '.' + name.left(room) + QByteArray(kAsideEnd.data(), kAsideEnd.size());
}

// Removes what an interrupted write left under the aside name: a regular file, never anything
// else that might have that name.
void RemoveLeftOver(int folder, const QByteArray& aside) {
  struct stat left {};
  if (fstatat(folder, aside.constData(), &left, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(left.st_mode)) {
    unlinkat(folder, aside.constData(), 0);
  }
}

// Writes all the bytes, again where a write was interrupted or cut short; false with errno set
// when one fails.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Gives the unnamed file a name in the folder; false with errno set (EEXIST where the name is
// taken). Through /proc, as linking the descriptor itself needs a capability that a user lacks.
bool LinkUnnamed(int fd, int folder, const QByteArray& name) {
  const std::string own = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, own.c_str(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  if (errno != ENOENT) {
    return false;
  }
  return linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0;  // no /proc
}

// Whether an open with O_TMPFILE failed because the file system has no unnamed files (rather
// than for a reason that a named file would meet too).
bool NoUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

std::optional<QString> WriteFileWhole(const QString& path, std::string_view bytes) {
  const QFileInfo given(path);
  const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
  const QByteArray folder_path = QFile::encodeName(target.absolutePath());
  const QByteArray name = QFile::encodeName(target.fileName());
  const QByteArray aside = AsideName(name);

  const Descriptor folder(open(folder_path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) {
    return Reason(errno);
  }
  struct stat old {};
  const bool replacing = fstatat(folder.get(), name.constData(), &old, 0) == 0;
  const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;  // a new file: 0666 less umask
  RemoveLeftOver(folder.get(), aside);

  bool named = false;  // under the aside name from the start
  Descriptor file(open(folder_path.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  if (!file.valid() && NoUnnamedFiles(errno)) {
    named = true;
    file.reset(
        openat(folder.get(), aside.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
  }
  if (!file.valid()) {
    return Reason(errno);
  }
  const auto fail = [&](int error) -> std::optional<QString> {
    if (named) {
      unlinkat(folder.get(), aside.constData(), 0);
    }
    return Reason(error);
  };
  if ((replacing && fchmod(file.get(), mode) != 0) || !WriteAll(file.get(), bytes) ||
      fsync(file.get()) != 0) {
    return fail(errno);
  }

  if (!named) {
    if (!replacing && LinkUnnamed(file.get(), folder.get(), name)) {
      fsync(folder.get());
      return std::nullopt;
    }
    if (!replacing && errno != EEXIST) {
      return Reason(errno);
    }
    // The file is there: the new one goes beside it first, then over it.
    if (!LinkUnnamed(file.get(), folder.get(), aside)) {
      return Reason(errno);
    }
    named = true;
  }
  if (renameat(folder.get(), aside.constData(), folder.get(), name.constData()) != 0) {
    return fail(errno);
  }
  fsync(folder.get());  // the new name on the disk too; the file is in place either way
  return std::nullopt;
}

QString WriteFailureDetail(const QString& reason, bool file_was_there) {
  return file_was_there
             ? QCoreApplication::translate("WriteFileWhole",
                                           "%1. Nothing was written; the file that was there is "
                                           "unchanged.")
                   .arg(reason)
             : QCoreApplication::translate("WriteFileWhole", "%1. Nothing was written.")
                   .arg(reason);
}

}  // namespace tallimere
