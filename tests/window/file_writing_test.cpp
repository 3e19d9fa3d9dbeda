// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a kept result's file whole or not at all: the bytes in place, the old file's
// permissions kept, a failure's reason with the old file as it was and nothing beside it, and a
// process killed at each of its system calls on the way (as kill -9 or a crash would) leaving
// either the old file or the new one, whole, and nothing else that the next write does not
// clear. A program without a QApplication, so that it can fork.
#include "window/keep/file_writing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill and SIGKILL are POSIX
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "qt_printers.h"

namespace tallimere::testing {
namespace {

std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return "(unreadable)";
  }
  return file.readAll().toStdString();
}

void WriteAll(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
            static_cast<qint64>(bytes.size()));
}

// Every entry of the folder, hidden ones included, in the order of their names, each after a
// blank.
std::string Entries(const QString& folder) {
  std::string listing;
  for (const QString& name : QDir(folder).entryList(
           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    listing += ' ' + name.toStdString();
  }
  return listing;
}

// A result's text large enough to take more than one write on the way.
std::string NewBytes() {
  std::string bytes;
  for (int line = 1; line <= 20000; ++line) {
    bytes += "Friday 13 " + std::to_string(line) + "\n";
  }
  return bytes;
}

const std::string kOldBytes = "last year's calendar\n";

// A child process that writes the file, traced from its start so that it stops at each system
// call it enters; killed (and waited for) when it goes out of scope, whatever the test did.
class TracedWrite {
 public:
  TracedWrite(const QString& path, const std::string& bytes) {
    pid_ = fork();
    if (pid_ == 0) {
      if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || raise(SIGSTOP) != 0) {
        _exit(2);  // not traced: the parent sees it end instead of stopping
      }
      _exit(WriteFileWhole(path, bytes) ? 1 : 0);
    }
    int status = 0;
    started_ =
        pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFSTOPPED(status) &&
        ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) == 0;
  }
  TracedWrite(const TracedWrite&) = delete;
  TracedWrite& operator=(const TracedWrite&) = delete;
  ~TracedWrite() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  [[nodiscard]] bool started() const { return started_; }

  // Lets the child run to the entry of its n-th system call (from 1) and kills it there, before
  // the call does anything. Gives false where it ended first, with its exit status.
  bool KillAtCall(int n, int& exit_status) {
    int entries = 0;
    int signal_to_pass = 0;
    for (;;) {
      if (ptrace(PTRACE_SYSCALL, pid_, nullptr, signal_to_pass) != 0) {
        return false;
      }
      signal_to_pass = 0;
      int status = 0;
      if (waitpid(pid_, &status, 0) != pid_) {
        return false;
      }
      if (WIFEXITED(status) || WIFSIGNALED(status)) {
        exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = 0;
        return false;
      }
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        signal_to_pass = WSTOPSIG(status);
        continue;
      }
      __ptrace_syscall_info info{};
      ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info);
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY && ++entries == n) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
        return true;
      }
    }
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

TEST(FileWritingTest, AProcessKilledAtAnySystemCallLeavesTheOldFileOrTheNewOneWhole) {
  struct Case {
    const char* what;
    bool old_file;
  };
  for (const Case& row : {Case{"a new name", false}, Case{"an existing file replaced", true}}) {
    SCOPED_TRACE(row.what);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("calendar.txt"));
    const QString aside = folder.filePath(QStringLiteral(".calendar.txt.saving"));
    const std::string bytes = NewBytes();
    int calls_leaving_aside = 0;
    int killed_at = 0;  // calls
    bool finished = false;
    for (int call = 1; call < 500 && !finished; ++call) {
      SCOPED_TRACE("killed at system call " + std::to_string(call));
      QFile::remove(path);
      QFile::remove(aside);
      if (row.old_file) {
        WriteAll(path, kOldBytes);
      }
      int exit_status = -1;
      {
        TracedWrite child(path, bytes);
        if (!child.started()) {
          GTEST_SKIP() << "this system does not let a process trace its child (ptrace)";
        }
        finished = !child.KillAtCall(call, exit_status);
      }
      killed_at += finished ? 0 : 1;
      const std::string entries = Entries(folder.path());
      if (finished) {
        EXPECT_EQ(exit_status, 0) << "the write failed";
        EXPECT_EQ(entries, " calendar.txt");
        EXPECT_TRUE(ReadAll(path) == bytes) << "not the new file";
        break;
      }
      // The name holds the old file, or none where there was none, or the new one whole.
      if (QFileInfo::exists(path)) {
        const std::string held = ReadAll(path);
        EXPECT_TRUE(held == bytes || (row.old_file && held == kOldBytes))
            << held.size() << " bytes under the name, neither file whole";
      } else {
        EXPECT_FALSE(row.old_file) << "the old file is gone";
      }
      // Beside it at most the new file whole, hidden, for the one moment between its two steps;
      // the next write of the name clears it.
      if (entries != " calendar.txt" && !entries.empty()) {
        ++calls_leaving_aside;
        EXPECT_TRUE(entries == " .calendar.txt.saving calendar.txt" ||
                    entries == " .calendar.txt.saving")
            << entries;
        EXPECT_TRUE(ReadAll(aside) == bytes) << "not the new file whole beside the name";
        EXPECT_EQ(WriteFileWhole(path, "again\n"), std::nullopt);
        EXPECT_EQ(Entries(folder.path()), " calendar.txt");
      }
    }
    EXPECT_TRUE(finished) << "the write never ended";
    // The write takes several calls (the folder opened, the file made, written, synced, linked),
    // each of which was a place to kill it.
    EXPECT_GE(killed_at, 6);
    EXPECT_LE(calls_leaving_aside, row.old_file ? 1 : 0);
  }
}

TEST(FileWritingTest, WritesTheBytesInPlaceKeepingTheOldFilesPermissions) {
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("festivals.ics"));
  // A new file has the permissions any new file of this process gets (0666 less the umask).
  const QString made = folder.filePath(QStringLiteral("made"));
  const int fd = open(QFile::encodeName(made).constData(), O_CREAT | O_WRONLY, 0666);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_EQ(WriteFileWhole(path, "BEGIN:VCALENDAR\r\n"), std::nullopt);
  EXPECT_EQ(ReadAll(path), "BEGIN:VCALENDAR\r\n");
  EXPECT_EQ(QFileInfo(path).permissions(), QFileInfo(made).permissions());
  // A replaced one keeps its own, here the owner's alone.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  ASSERT_EQ(WriteFileWhole(path, "END:VCALENDAR\r\n"), std::nullopt);
  EXPECT_EQ(ReadAll(path), "END:VCALENDAR\r\n");
  EXPECT_EQ(QFileInfo(path).permissions() & ~QFileDevice::ReadUser & ~QFileDevice::WriteUser,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // Through a symbolic link, the file it names is written and the link stays one.
  const QString link = folder.filePath(QStringLiteral("link.ics"));
  ASSERT_TRUE(QFile::link(path, link));
  ASSERT_EQ(WriteFileWhole(link, "linked\n"), std::nullopt);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadAll(path), "linked\n");
  EXPECT_EQ(Entries(folder.path()), " festivals.ics link.ics made");
}

TEST(FileWritingTest, AFailureSaysWhyAndLeavesWhatWasThereAndNothingBesideIt) {
  const QTemporaryDir folder;
  struct Failure {
    const char* what;
    QString path;
    rlim_t file_size_limit;  // 0: none
    QString reason;
    bool old_file;
  };
  std::vector<Failure> failures{
      {"a full disk, a new name", folder.filePath(QStringLiteral("new.txt")), 1000,
       "File too large", false},
      {"a full disk, an existing file", folder.filePath(QStringLiteral("old.txt")), 1000,
       "File too large", true},
      {"a folder that is not there", folder.filePath(QStringLiteral("none/calendar.txt")), 0,
       "No such file or directory", false},
      {"a name that is a folder", folder.filePath(QStringLiteral("folder")), 0, "Is a directory",
       true},
  };
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder")));
  // A folder no one can make a file in, root included: sysfs takes no new files.
  if (QFileInfo::exists(QStringLiteral("/sys/kernel"))) {
    failures.push_back({"a read-only folder", QStringLiteral("/sys/kernel/calendar.txt"), 0,
                        "Permission denied", false});
  }
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.what);
    if (failure.old_file && !QFileInfo(failure.path).isDir()) {
      WriteAll(failure.path, kOldBytes);
    }
    const QString in = QFileInfo(failure.path).absolutePath();
    const std::string before = Entries(in);
    std::optional<QString> reason;
    {
      std::optional<FileSizeLimit> limit;
      if (failure.file_size_limit > 0) {
        limit.emplace(failure.file_size_limit);
      }
      reason = WriteFileWhole(failure.path, NewBytes());
    }
    EXPECT_EQ(reason.value_or(QStringLiteral("(written)")), failure.reason);
    EXPECT_EQ(Entries(in), before) << "something left beside it";
    if (failure.old_file && !QFileInfo(failure.path).isDir()) {
      EXPECT_EQ(ReadAll(failure.path), kOldBytes);
    }
  }
}

TEST(FileWritingTest, TheMessageAfterAFailureSaysWhetherAFileWasThere) {
  EXPECT_EQ(WriteFailureDetail(QStringLiteral("File too large"), true),
            "File too large. Nothing was written; the file that was there is unchanged.");
  EXPECT_EQ(WriteFailureDetail(QStringLiteral("Permission denied"), false),
            "Permission denied. Nothing was written.");
}

}  // namespace
}  // namespace tallimere::testing
