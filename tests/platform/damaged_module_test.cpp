// Copies of a built module cut short or damaged on their way, made here from the module built for
// this target: the loader refuses each with the file's name and what is wrong, none of them takes
// the loading program down, and the intact module still loads.
#include <elf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/loader.h"
#include "tests/platform/probe_module.h"
#include "tests/tools/scriptrun.h"

namespace {

using Bytes = std::vector<char>;

// The intact module's bytes and where the parts a loader reads lie in them.
class ModuleImage {
 public:
  explicit ModuleImage(const char* path) {
    std::ifstream file(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(file), {});
  }

  const Bytes& bytes() const { return bytes_; }

  template <typename T>
  T At(std::size_t offset) const {
    T value;
    std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
  }

  Elf32_Ehdr Header() const { return At<Elf32_Ehdr>(0); }
  std::size_t SegmentOffset(int index) const {
    return Header().e_phoff + index * sizeof(Elf32_Phdr);
  }
  Elf32_Phdr Segment(int index) const { return At<Elf32_Phdr>(SegmentOffset(index)); }

  // The last program header of a type, and with it the last loadable segment: -1 when none.
  int LastSegment(Elf32_Word type) const {
    int found = -1;
    for (int i = 0; i < Header().e_phnum; ++i) {
      if (Segment(i).p_type == type) found = i;
    }
    return found;
  }

  std::size_t FileOffsetOf(uint32_t address) const {
    for (int i = 0; i < Header().e_phnum; ++i) {
      const Elf32_Phdr s = Segment(i);
      if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz) {
        return s.p_offset + (address - s.p_vaddr);
      }
    }
    ADD_FAILURE() << "no loadable segment holds " << address;
    return 0;
  }

  // Where the value of the dynamic section's entry with this tag lies in the file.
  std::size_t DynamicValueOffset(Elf32_Sword tag) const {
    const Elf32_Phdr dynamic = Segment(LastSegment(PT_DYNAMIC));
    for (std::size_t at = dynamic.p_offset; at < dynamic.p_offset + dynamic.p_filesz;
         at += sizeof(Elf32_Dyn)) {
      if (At<Elf32_Dyn>(at).d_tag == tag) return at + offsetof(Elf32_Dyn, d_un);
    }
    ADD_FAILURE() << "no dynamic entry " << tag;
    return 0;
  }
  uint32_t DynamicValue(Elf32_Sword tag) const { return At<uint32_t>(DynamicValueOffset(tag)); }

  // The first relocation that does something, and its index in the relocation table.
  std::size_t FirstRelocationOffset(int* index) const {
    const std::size_t table = FileOffsetOf(DynamicValue(DT_REL));
    const int count = static_cast<int>(DynamicValue(DT_RELSZ) / sizeof(Elf32_Rel));
    for (*index = 0; *index < count; ++*index) {
      const std::size_t at = table + *index * sizeof(Elf32_Rel);
      if (ELF32_R_TYPE(At<Elf32_Rel>(at).r_info) != 0) return at;
    }
    ADD_FAILURE() << "no relocation";
    return 0;
  }

  // The load address of a symbol the module exports, from its section headers.
  uint32_t SymbolAddress(const char* name) const {
    const Elf32_Ehdr h = Header();
    for (int i = 0; i < h.e_shnum; ++i) {
      const auto symbols = At<Elf32_Shdr>(h.e_shoff + i * sizeof(Elf32_Shdr));
      if (symbols.sh_type != SHT_DYNSYM) continue;
      const auto strings = At<Elf32_Shdr>(h.e_shoff + symbols.sh_link * sizeof(Elf32_Shdr));
      for (std::size_t at = symbols.sh_offset; at < symbols.sh_offset + symbols.sh_size;
           at += sizeof(Elf32_Sym)) {
        const auto symbol = At<Elf32_Sym>(at);
        if (std::strcmp(bytes_.data() + strings.sh_offset + symbol.st_name, name) == 0) {
          return symbol.st_value;
        }
      }
    }
    ADD_FAILURE() << "no symbol " << name;
    return 0;
  }

 private:
  Bytes bytes_;
};

// A damaged copy of the module and what the loader must say is wrong with it.
struct Damaged {
  std::string what;
  Bytes bytes;
  std::string problem;
};

// Copies of the image cut short or with a field or word overwritten.
Bytes Cut(const ModuleImage& image, std::size_t length) {
  return Bytes(image.bytes().begin(), image.bytes().begin() + length);
}

template <typename T>
Bytes Overwritten(const ModuleImage& image, std::size_t offset, T value) {
  Bytes bytes = image.bytes();
  std::memcpy(bytes.data() + offset, &value, sizeof value);
  return bytes;
}

std::vector<Damaged> DamagedCopies(const ModuleImage& m) {
  const Elf32_Ehdr h = m.Header();
  const int last = m.LastSegment(PT_LOAD);
  const std::string lastSegment = "loadable segment " + std::to_string(last);
  const std::size_t lastAt = m.SegmentOffset(last);
  const std::size_t dynamicAt = m.SegmentOffset(m.LastSegment(PT_DYNAMIC));
  int relocation;
  const std::size_t relocationAt = m.FirstRelocationOffset(&relocation);
  const std::string entry = "relocation table entry " + std::to_string(relocation);
  const std::size_t exportsEnd =
      m.FileOffsetOf(m.SymbolAddress("module_info")) + offsetof(platform::ModuleInfo, exports_end);
  // An address in the module's code, which the dynamic loader maps but may not write.
  uint32_t code = 0;
  for (int i = 0; i < h.e_phnum; ++i) {
    const Elf32_Phdr s = m.Segment(i);
    if (s.p_type == PT_LOAD && (s.p_flags & PF_X)) code = (s.p_vaddr + s.p_filesz / 2) & ~3u;
  }
  const uint32_t pastTheFile = 0xFFFFF000;

  return {
      {"cut within the ELF header", Cut(m, 30), "cut short in its ELF header (30 of 52 bytes)"},
      {"cut within the program headers", Cut(m, h.e_phoff + 40),
       "program header table runs past the end of the file"},
      {"cut within the last loadable segment",
       Cut(m, m.Segment(last).p_offset + m.Segment(last).p_filesz / 2),
       lastSegment + " runs past the end of the file"},
      {"cut one byte short", Cut(m, m.bytes().size() - 1),
       "section header table runs past the end of the file"},
      {"class", Overwritten<uint8_t>(m, EI_CLASS, ELFCLASS64), "not a 32-bit ELF file (class 2)"},
      {"byte order", Overwritten<uint8_t>(m, EI_DATA, ELFDATA2MSB),
       "not little-endian (byte order 2)"},
      {"type", Overwritten<Elf32_Half>(m, offsetof(Elf32_Ehdr, e_type), ET_EXEC),
       "not a shared object (ELF type 2)"},
      {"machine", Overwritten<Elf32_Half>(m, offsetof(Elf32_Ehdr, e_machine), EM_X86_64),
       "built for machine 62, not "},
      {"program header offset", Overwritten(m, offsetof(Elf32_Ehdr, e_phoff), pastTheFile),
       "program header table runs past the end of the file"},
      {"program header count", Overwritten<Elf32_Half>(m, offsetof(Elf32_Ehdr, e_phnum), 0xFFFF),
       "program header table runs past the end of the file"},
      {"last loadable segment's file offset",
       Overwritten(m, lastAt + offsetof(Elf32_Phdr, p_offset), pastTheFile),
       lastSegment + " runs past the end of the file"},
      {"last loadable segment's file size",
       Overwritten(m, lastAt + offsetof(Elf32_Phdr, p_filesz),
                   static_cast<uint32_t>(m.bytes().size())),
       lastSegment + " runs past the end of the file"},
      {"dynamic section's file offset",
       Overwritten(m, dynamicAt + offsetof(Elf32_Phdr, p_offset), pastTheFile),
       "dynamic section runs past the end of the file"},
      {"dynamic section's address",
       Overwritten(m, dynamicAt + offsetof(Elf32_Phdr, p_vaddr), pastTheFile),
       "dynamic section is not in a loaded segment"},
      {"string table's length", Overwritten(m, m.DynamicValueOffset(DT_STRSZ), 0x7FFFFFFFu),
       "string table is not in a loaded segment"},
      {"symbol table's address", Overwritten(m, m.DynamicValueOffset(DT_SYMTAB), pastTheFile),
       "symbol table is not in a loaded segment"},
      {"module record's end of the export table",
       Overwritten(m, exportsEnd, m.At<uint32_t>(exportsEnd) + 0x100000),
       "export table is not in a loaded segment"},
      {"relocation's target, past the module",
       Overwritten(m, relocationAt + offsetof(Elf32_Rel, r_offset), 0xFFFFFFF0u),
       entry + " writes outside the module (at 0xfffffff0)"},
      {"relocation's symbol and type",
       Overwritten(m, relocationAt + offsetof(Elf32_Rel, r_info), 0xFFFFFFFFu),
       entry + " names symbol 16777215 of "},
      // Only loading shows this one: the dynamic loader writes into the module's code.
      {"relocation's target, in the code",
       Overwritten(m, relocationAt + offsetof(Elf32_Rel, r_offset), code),
       "damaged, the loader stopped on it"},
  };
}

// A folder of this test's own for the copies, gone at the end of the test.
class CopiesFolder {
 public:
  CopiesFolder() {
    std::string pattern = testing::TempDir() + "damaged_modulesXXXXXX";
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~CopiesFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

  std::string Write(const std::string& name, const Bytes& bytes) const {
    const std::string path = path_ + "/" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
    return path;
  }

  bool made() const { return !path_.empty(); }

 private:
  std::string path_;
};

TEST(DamagedModuleTest, EachDamagedCopyIsRefusedWithWhatIsWrongAndTheIntactModuleStillLoads) {
  const ModuleImage image(PROBE_MODULE);
  ASSERT_GT(image.bytes().size(), 4096u);
  CopiesFolder folder;
  ASSERT_TRUE(folder.made());
  const std::vector<Damaged> copies = DamagedCopies(image);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const Damaged& copy = copies[i];
    SCOPED_TRACE(copy.what);
    const std::string path =
        folder.Write("damaged" + std::to_string(i) + "_scripts.so", copy.bytes);
    std::string error;
    EXPECT_EQ(platform::LoadModule(path, &error), nullptr);
    EXPECT_EQ(error.rfind(path + ": not a module: " + copy.problem, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    std::string again;
    EXPECT_FALSE(platform::ScriptModule::Open(path, &again).has_value());
    EXPECT_EQ(again, error);
  }

  const std::string intact = folder.Write("intact_scripts.so", image.bytes());
  std::string error;
  const std::optional<platform::ScriptModule> module = platform::ScriptModule::Open(intact, &error);
  ASSERT_TRUE(module.has_value()) << error;
  EXPECT_EQ(module->FindUnit(probe::SecondName), 1);
}

// The runner refuses a module the dynamic loader would have crashed on, with exit code 1.
TEST(DamagedModuleTest, ScriptrunRefusesADamagedModuleWithExitCodeOne) {
  const ModuleImage image(PROBE_MODULE);
  CopiesFolder folder;
  ASSERT_TRUE(folder.made());
  const std::vector<Damaged> copies = DamagedCopies(image);
  ASSERT_FALSE(copies.empty());
  const Damaged& inTheCode = copies.back();
  const std::string path = folder.Write("probe_scripts.so", inTheCode.bytes);
  const tools_test::Result r = tools_test::Scriptrun({path.c_str(), probe::FirstName});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "scriptrun: " + path + ": not a module: damaged, the loader stopped on it\n");
}

}  // namespace
