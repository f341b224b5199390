// The runner called as the scriptrun program calls it, with what it printed and returned.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/runner.h"

namespace tools_test {

struct Result {
  int code;
  std::string out;
  std::string err;
};

inline Result Scriptrun(std::vector<const char*> args) {
  args.insert(args.begin(), "scriptrun");
  std::string error;
  const auto options = tools::ParseArguments(static_cast<int>(args.size()), args.data(), &error);
  if (!options) return {2, "", error};
  std::ostringstream out, err;
  const int code = tools::Play(*options, out, err);
  return {code, out.str(), err.str()};
}

// The same, as a scriptrun started afresh: in a child process, since a unit's state is fresh
// only once per process. A test program that plays units more than once plays each time this
// way and never in its own process.
inline Result FreshScriptrun(std::vector<const char*> args) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, "", "no pipe"};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const Result r = Scriptrun(args);
    // The exit code and the error text's length, then the error text and what was printed.
    const std::string message =
        std::to_string(r.code) + " " + std::to_string(r.err.size()) + "\n" + r.err + r.out;
    std::size_t sent = 0;
    for (ssize_t n = 0; sent < message.size(); sent += static_cast<std::size_t>(n)) {
      n = write(pipeEnds[1], message.data() + sent, message.size() - sent);
      if (n <= 0) _exit(1);
    }
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string message;
  char buffer[65536];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::istringstream header(message);
  int code = -1;
  std::size_t errSize = 0;
  if (!(header >> code >> errSize) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {-1, "", "the play's child process failed"};
  }
  const std::size_t start = message.find('\n') + 1;
  return {code, message.substr(start + errSize), message.substr(start, errSize)};
}

}  // namespace tools_test
