// Trial loads in a child process, and what each version of a file came to: in memory for this
// process, and for the versions that survived, as empty marker files in a folder of the user's
// own under the temporary folder, for later processes.
#include "platform/trial_load.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace platform {
namespace {

// Long enough for any sound module under an emulator on a busy machine; a damaged table that
// sends the dynamic loader round in circles ends the trial instead of hanging the program.
constexpr unsigned TrialSeconds = 20;

// One version of one file: writing to a file changes its status-change time, which no program
// can set back.
using FileVersion = std::tuple<dev_t, ino_t, off_t, time_t, long, time_t, long>;

FileVersion VersionOf(const struct stat& s) {
  return {s.st_dev,          s.st_ino,         s.st_size,        s.st_mtim.tv_sec,
          s.st_mtim.tv_nsec, s.st_ctim.tv_sec, s.st_ctim.tv_nsec};
}

std::mutex triedMutex;
std::map<FileVersion, Trial> tried;

// Where the marker of a surviving version goes, or "" when the marker folder is missing or
// another user could write to it.
std::string MarkerPath(const FileVersion& version) {
  const char* temporary = std::getenv("TMPDIR");
  const std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") +
                             "/module-trials-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  struct stat status;
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != getuid() || (status.st_mode & 077) != 0) {
    return "";
  }
  const auto [device, inode, size, modified, modifiedNs, changed, changedNs] = version;
  char name[160];
  std::snprintf(name, sizeof name, "/%llx-%llx-%llx-%llx.%ld-%llx.%ld",
                static_cast<unsigned long long>(device), static_cast<unsigned long long>(inode),
                static_cast<unsigned long long>(size), static_cast<unsigned long long>(modified),
                modifiedNs, static_cast<unsigned long long>(changed), changedNs);
  return folder + name;
}

Trial RunInChild(const std::function<void()>& load) {
  const pid_t child = fork();
  if (child < 0) return Trial::NotTried;
  if (child == 0) {
    // The dynamic loader's complaints and the emulator's crash report are the child's own.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    signal(SIGALRM, SIG_DFL);
    alarm(TrialSeconds);
    load();
    _exit(0);  // not exit: the parent's unwritten output and exit handlers are its own
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return Trial::NotTried;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Trial::Survived : Trial::Stopped;
}

}  // namespace

Trial TryLoad(const struct stat& status, const std::function<void()>& load) {
  const FileVersion version = VersionOf(status);
  std::lock_guard<std::mutex> lock(triedMutex);
  if (const auto known = tried.find(version); known != tried.end()) return known->second;
  const std::string marker = MarkerPath(version);
  if (!marker.empty() && access(marker.c_str(), F_OK) == 0) {
    return tried[version] = Trial::Survived;
  }
  const Trial trial = RunInChild(load);
  if (trial == Trial::NotTried) return trial;  // may work another time
  if (trial == Trial::Survived && !marker.empty()) {
    const int fd = open(marker.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) close(fd);
  }
  return tried[version] = trial;
}

}  // namespace platform
