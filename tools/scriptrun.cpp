// scriptrun MODULE.so UNIT [--ticks N] [--flags 0xNNN] [--trace] [--verbose]
//           [--quiet] [--patient [N] [--coop] | --random SEED]
#include <iostream>

#include "tools/runner.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = tools::ParseArguments(argc, argv, &error);
  if (!options) {
    std::cerr << "scriptrun: " << error << '\n';
    return 2;
  }
  return tools::Play(*options, std::cout, std::cerr);
}
