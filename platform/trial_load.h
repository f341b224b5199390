// A first load of a module file in a child process, so that damage no check of the file can
// see (a relocation overwritten mid-file) ends the child instead of the program loading it.
#pragma once

#include <sys/stat.h>

#include <functional>

namespace platform {

enum class Trial {
  Survived,  // the child loaded the file and exited cleanly
  Stopped,   // the child was killed by a signal, failed, or ran out of time
  NotTried,  // no child process could be made or waited for; errno says why
};

// Runs load in a child process, quiet, without a core file and with a time limit, and says how
// the child ended. A version of a file (status, from stat) that survived once is not tried
// again: in this process, nor in another of this user's, since a child process costs as much as
// the load itself under an emulator.
Trial TryLoad(const struct stat& status, const std::function<void()>& load);

}  // namespace platform
