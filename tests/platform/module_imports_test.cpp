// What loading a script module costs the console: every module needs the C library at most, and
// takes from it only the memory functions the compiler emits. Read from each built module's
// dynamic section, so modules added later are checked without touching this test.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

struct Imports {
  std::vector<std::string> needed;     // DT_NEEDED entries
  std::vector<std::string> undefined;  // dynamic symbols the file takes from elsewhere
};

template <class T>
bool ReadAt(const std::vector<char>& file, size_t offset, T* out) {
  if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
  std::memcpy(out, file.data() + offset, sizeof(T));
  return true;
}

std::string StringAt(const std::vector<char>& file, const Elf32_Shdr& strtab, uint32_t index) {
  if (index >= strtab.sh_size || strtab.sh_offset + index >= file.size()) return "?";
  const char* start = file.data() + strtab.sh_offset + index;
  const size_t room = std::min<size_t>(strtab.sh_size - index, file.size() - (start - file.data()));
  return std::string(start, strnlen(start, room));
}

// The NEEDED entries and undefined dynamic symbols of a 32-bit little-endian shared object.
bool ReadImports(const std::string& path, Imports* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> file{std::istreambuf_iterator<char>(in), {}};
  Elf32_Ehdr header;
  if (!ReadAt(file, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS32 || header.e_ident[EI_DATA] != ELFDATA2LSB) {
    *error = path + ": not a 32-bit little-endian ELF file";
    return false;
  }
  std::vector<Elf32_Shdr> sections(header.e_shnum);
  for (size_t i = 0; i < sections.size(); ++i) {
    if (!ReadAt(file, header.e_shoff + i * header.e_shentsize, &sections[i])) {
      *error = path + ": section table cut short";
      return false;
    }
  }
  bool sawDynamic = false;
  for (const Elf32_Shdr& section : sections) {
    if (section.sh_link >= sections.size()) continue;
    const Elf32_Shdr& strtab = sections[section.sh_link];
    if (section.sh_type == SHT_DYNAMIC) {
      sawDynamic = true;
      Elf32_Dyn entry;
      for (size_t at = section.sh_offset;
           at < section.sh_offset + section.sh_size && ReadAt(file, at, &entry) &&
           entry.d_tag != DT_NULL;
           at += sizeof entry) {
        if (entry.d_tag == DT_NEEDED) out->needed.push_back(StringAt(file, strtab, entry.d_un.d_val));
      }
    } else if (section.sh_type == SHT_DYNSYM) {
      Elf32_Sym symbol;
      for (size_t at = section.sh_offset + sizeof symbol;  // entry 0 is the null symbol
           at < section.sh_offset + section.sh_size && ReadAt(file, at, &symbol);
           at += sizeof symbol) {
        if (symbol.st_shndx == SHN_UNDEF && symbol.st_name != 0) {
          out->undefined.push_back(StringAt(file, strtab, symbol.st_name));
        }
      }
    }
  }
  if (!sawDynamic) *error = path + ": no dynamic section";
  return sawDynamic;
}

// Every import of a module that the console could not give it, named.
std::vector<std::string> ForeignImports(const Imports& imports) {
  static const std::set<std::string> cLibrary = {"libc.so.6"};
  static const std::set<std::string> memoryFunctions = {"memcpy", "memmove", "memset"};
  std::vector<std::string> foreign;
  for (const std::string& library : imports.needed) {
    if (!cLibrary.contains(library)) foreign.push_back("NEEDED " + library);
  }
  for (const std::string& symbol : imports.undefined) {
    if (!memoryFunctions.contains(symbol)) foreign.push_back("undefined " + symbol);
  }
  return foreign;
}

std::vector<std::string> BuiltModules() {
  std::vector<std::string> modules;
  for (const auto& entry : std::filesystem::directory_iterator(MODULES_DIRECTORY)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("_scripts.so")) modules.push_back(entry.path().string());
  }
  modules.push_back(PROBE_MODULE);
  return modules;
}

TEST(ModuleImportsTest, EveryModuleNeedsTheCLibraryAtMost) {
  const std::vector<std::string> modules = BuiltModules();
  ASSERT_GE(modules.size(), 3u) << "fe, em and the probe module are always built";
  for (const std::string& module : modules) {
    SCOPED_TRACE(module);
    Imports imports;
    std::string error;
    ASSERT_TRUE(ReadImports(module, &imports, &error)) << error;
    EXPECT_EQ(ForeignImports(imports), std::vector<std::string>{});
  }
}

// The reader sees what an ordinary C++ library imports, so a clean result above means something.
TEST(ModuleImportsTest, AnOrdinaryCxxLibraryIsCaughtByName) {
  Imports imports;
  std::string error;
  ASSERT_TRUE(ReadImports(CXX_RUNTIME_OBJECT, &imports, &error)) << error;
  const std::vector<std::string> foreign = ForeignImports(imports);
  auto has = [&](const std::string& text) {
    return std::find(foreign.begin(), foreign.end(), text) != foreign.end();
  };
  EXPECT_TRUE(has("NEEDED libstdc++.so.6")) << testing::PrintToString(foreign);
  EXPECT_TRUE(has("undefined _Znwj")) << testing::PrintToString(foreign);
  EXPECT_TRUE(has("undefined abort")) << testing::PrintToString(foreign);
}

TEST(ModuleImportsTest, AFileThatIsNotAnElfObjectIsRefused) {
  Imports imports;
  std::string error;
  EXPECT_FALSE(ReadImports(TEXT_FILE, &imports, &error));
  EXPECT_NE(error.find("not a 32-bit little-endian ELF file"), std::string::npos) << error;
}

}  // namespace
