// The runner called as the scriptrun program calls it, with what it printed and returned.
#pragma once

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

}  // namespace tools_test
