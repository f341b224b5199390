// The checks a module file passes before it is mapped, as the console's loader makes them: a
// file cut short or damaged on its way is refused with what is wrong instead of crashing the
// program that loads it.
#pragma once

#include <optional>
#include <string>

namespace platform {

// What is wrong with the file at path as a module for this machine, or nullopt when it is an
// ELF32 shared object for this machine whose headers, segments, dynamic tables, relocations and
// module record all lie where loading and binding will read and write them.
std::optional<std::string> ModuleFileProblem(const std::string& path);

}  // namespace platform
