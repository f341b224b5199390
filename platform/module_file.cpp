// Reads a module file's ELF headers and dynamic tables with bounded reads, and checks that all
// the dynamic loader and the export binding read and write lies inside the file's loaded
// segments.
#include "platform/module_file.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/module_info.h"

namespace platform {
namespace {

#if defined(__i386__)
constexpr Elf32_Half TargetMachine = EM_386;
constexpr const char* TargetMachineName = "i386";
#elif defined(__mips__) && defined(__MIPSEL__)
constexpr Elf32_Half TargetMachine = EM_MIPS;
constexpr const char* TargetMachineName = "mipsel";
#else
#error "module files are checked for i386 and mipsel only"
#endif

// The file's words are read as this machine's own, so the file must share its byte order.
constexpr bool LittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
constexpr unsigned char TargetByteOrder = LittleEndian ? ELFDATA2LSB : ELFDATA2MSB;
constexpr const char* TargetByteOrderName = LittleEndian ? "little-endian" : "big-endian";

constexpr char ModuleRecordSymbol[] = "module_info";

using Problem = std::optional<std::string>;

std::string Number(uint64_t value) { return std::to_string(value); }

std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

uint32_t AddressOf(const void* pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

class ModuleFile {
 public:
  ModuleFile(int fd, uint64_t size) : fd_(fd), size_(size) {}

  Problem Check() {
    if (Problem p = CheckHeader()) return p;
    if (Problem p = CheckSegments()) return p;
    if (Problem p = CheckDynamicSection()) return p;
    if (Problem p = CheckSymbols()) return p;
    if (Problem p = CheckRelocations()) return p;
    if (Problem p = CheckModuleRecord()) return p;
    return CheckSectionHeaders();
  }

 private:
  // The length bytes at offset, when the file holds them all.
  bool Read(uint64_t offset, void* out, uint64_t length) const {
    if (offset > size_ || length > size_ - offset) return false;
    auto* bytes = static_cast<char*>(out);
    while (length > 0) {
      const ssize_t got = pread(fd_, bytes, length, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      bytes += got;
      offset += got;
      length -= got;
    }
    return true;
  }

  // Where the length bytes at a load address lie in the file, when one loaded segment holds
  // them all in the part it maps from the file.
  std::optional<uint64_t> FileOffset(uint64_t address, uint64_t length) const {
    for (const Elf32_Phdr& load : loads_) {
      if (address >= load.p_vaddr && address + length <= uint64_t{load.p_vaddr} + load.p_filesz) {
        return load.p_offset + (address - load.p_vaddr);
      }
    }
    return std::nullopt;
  }

  // The length bytes at a load address, read from the file where the loader maps them.
  bool ReadLoaded(uint64_t address, void* out, uint64_t length) const {
    const std::optional<uint64_t> offset = FileOffset(address, length);
    return offset && Read(*offset, out, length);
  }

  // The count items at a load address; the length is checked before any memory is taken.
  template <typename T>
  bool ReadLoaded(uint64_t address, uint64_t count, std::vector<T>* out) const {
    if (!FileOffset(address, count * sizeof(T))) return false;
    out->resize(count);
    return ReadLoaded(address, out->data(), count * sizeof(T));
  }

  // How many bytes from a load address on one segment maps from the file.
  uint64_t FileBytesFrom(uint64_t address) const {
    for (const Elf32_Phdr& load : loads_) {
      const uint64_t end = uint64_t{load.p_vaddr} + load.p_filesz;
      if (address >= load.p_vaddr && address < end) return end - address;
    }
    return 0;
  }

  // Whether one segment maps from the file all of a NUL-ended string at a load address.
  bool StringLoaded(uint64_t address) const {
    char chunk[64];
    for (uint64_t length; (length = std::min<uint64_t>(sizeof chunk, FileBytesFrom(address))) > 0;
         address += length) {
      if (!ReadLoaded(address, chunk, length)) return false;
      if (std::memchr(chunk, '\0', length) != nullptr) return true;
    }
    return false;
  }

  // Whether one loaded segment's memory holds the length bytes at a load address.
  bool InMemory(uint64_t address, uint64_t length) const {
    for (const Elf32_Phdr& load : loads_) {
      if (address >= load.p_vaddr && address + length <= uint64_t{load.p_vaddr} + load.p_memsz) {
        return true;
      }
    }
    return false;
  }

  std::string PastTheEnd(const std::string& what, uint64_t begin, uint64_t length) const {
    return what + " runs past the end of the file (bytes " + Number(begin) + ".." +
           Number(begin + length) + " of " + Number(size_) + ")";
  }

  // The last entry of the dynamic section with this tag, as the dynamic loader takes it.
  std::optional<uint32_t> Tag(Elf32_Sword tag) const {
    std::optional<uint32_t> value;
    for (const Elf32_Dyn& entry : dynamic_) {
      if (entry.d_tag == tag) value = entry.d_un.d_val;
    }
    return value;
  }

  Problem CheckHeader() {
    std::memset(&header_, 0, sizeof header_);
    Read(0, &header_, std::min<uint64_t>(size_, sizeof header_));
    if (size_ < SELFMAG || std::memcmp(header_.e_ident, ELFMAG, SELFMAG) != 0) {
      return "not an ELF file";
    }
    if (size_ < sizeof header_) {
      return "cut short in its ELF header (" + Number(size_) + " of " + Number(sizeof header_) +
             " bytes)";
    }
    const Elf32_Ehdr& h = header_;
    if (h.e_ident[EI_CLASS] != ELFCLASS32) {
      return "not a 32-bit ELF file (class " + Number(h.e_ident[EI_CLASS]) + ")";
    }
    if (h.e_ident[EI_DATA] != TargetByteOrder) {
      return std::string("not ") + TargetByteOrderName + " (byte order " +
             Number(h.e_ident[EI_DATA]) + ")";
    }
    if (h.e_type != ET_DYN) return "not a shared object (ELF type " + Number(h.e_type) + ")";
    if (h.e_machine != TargetMachine) {
      return "built for machine " + Number(h.e_machine) + ", not " + TargetMachineName;
    }
    if (h.e_phentsize != sizeof(Elf32_Phdr)) {
      return "program headers of " + Number(h.e_phentsize) + " bytes, not " +
             Number(sizeof(Elf32_Phdr));
    }
    if (h.e_phnum == 0) return "no program headers";
    return std::nullopt;
  }

  Problem CheckSegments() {
    const uint64_t tableLength = uint64_t{header_.e_phnum} * sizeof(Elf32_Phdr);
    std::vector<Elf32_Phdr> headers(header_.e_phnum);
    if (!Read(header_.e_phoff, headers.data(), tableLength)) {
      return PastTheEnd("program header table", header_.e_phoff, tableLength);
    }
    for (std::size_t i = 0; i < headers.size(); ++i) {
      const Elf32_Phdr& segment = headers[i];
      if (segment.p_type == PT_LOAD) {
        if (segment.p_offset > size_ || segment.p_filesz > size_ - segment.p_offset) {
          return PastTheEnd("loadable segment " + Number(i), segment.p_offset, segment.p_filesz);
        }
        loads_.push_back(segment);
      } else if (segment.p_type == PT_DYNAMIC) {
        dynamicSegment_ = segment;
      }
    }
    if (loads_.empty()) return "no loadable segment";
    if (!dynamicSegment_) return "no dynamic section";
    return std::nullopt;
  }

  Problem CheckDynamicSection() {
    const Elf32_Phdr& segment = *dynamicSegment_;
    if (segment.p_offset > size_ || segment.p_filesz > size_ - segment.p_offset) {
      return PastTheEnd("dynamic section", segment.p_offset, segment.p_filesz);
    }
    // The dynamic loader reads the section where it is loaded, not where the header says it
    // is in the file.
    dynamic_.resize(segment.p_filesz / sizeof(Elf32_Dyn));
    if (!ReadLoaded(segment.p_vaddr, dynamic_.data(), dynamic_.size() * sizeof(Elf32_Dyn))) {
      return "dynamic section is not in a loaded segment";
    }
    const auto end = std::find_if(dynamic_.begin(), dynamic_.end(),
                                  [](const Elf32_Dyn& entry) { return entry.d_tag == DT_NULL; });
    if (end == dynamic_.end()) return "dynamic section has no end";
    dynamic_.erase(end, dynamic_.end());
    return std::nullopt;
  }

  // The symbol count, from the hash table the dynamic loader looks symbols up in.
  Problem CountSymbols() {
    const char* const notLoaded = "symbol hash table is not in a loaded segment";
    if (const std::optional<uint32_t> hash = Tag(DT_HASH)) {
      uint32_t sizes[2];  // buckets, chain entries (one per symbol)
      if (!ReadLoaded(*hash, sizes, sizeof sizes) ||
          !FileOffset(*hash, 4 * (2 + uint64_t{sizes[0]} + sizes[1]))) {
        return notLoaded;
      }
      symbolCount_ = sizes[1];
      return std::nullopt;
    }
    const std::optional<uint32_t> gnuHash = Tag(DT_GNU_HASH);
    if (!gnuHash) return "no symbol hash table";
    // Buckets, first hashed symbol, bloom words, bloom shift; then the bloom filter, the
    // buckets and one chain word per hashed symbol, the last of a chain with its low bit set.
    uint32_t head[4];
    if (!ReadLoaded(*gnuHash, head, sizeof head)) return notLoaded;
    const uint64_t buckets = *gnuHash + sizeof head + 4 * uint64_t{head[2]};
    std::vector<uint32_t> bucket;
    if (!ReadLoaded(buckets, head[0], &bucket)) return notLoaded;
    const uint32_t last = bucket.empty() ? 0 : *std::max_element(bucket.begin(), bucket.end());
    symbolCount_ = head[1];
    if (last < head[1]) return std::nullopt;
    // The symbols past the highest bucket's first are those of its chain.
    uint64_t symbol = last;
    uint64_t at = buckets + 4 * uint64_t{head[0]} + 4 * (uint64_t{last} - head[1]);
    uint32_t chain[64];
    for (uint64_t words; (words = std::min<uint64_t>(64, FileBytesFrom(at) / 4)) > 0;
         at += 4 * words) {
      if (!ReadLoaded(at, chain, 4 * words)) break;
      for (uint64_t i = 0; i < words; ++i, ++symbol) {
        if (chain[i] & 1) {
          symbolCount_ = static_cast<uint32_t>(symbol + 1);
          return std::nullopt;
        }
      }
    }
    return notLoaded;
  }

  Problem CheckSymbols() {
    const std::optional<uint32_t> symbols = Tag(DT_SYMTAB);
    const std::optional<uint32_t> strings = Tag(DT_STRTAB);
    const std::optional<uint32_t> stringsLength = Tag(DT_STRSZ);
    if (!symbols) return "no symbol table";
    if (!strings || !stringsLength) return "no string table";
    if (!ReadLoaded(*strings, *stringsLength, &strings_)) {
      return "string table is not in a loaded segment";
    }
    if (Problem p = CountSymbols()) return p;
    if (!ReadLoaded(*symbols, symbolCount_, &symbols_)) {
      return "symbol table is not in a loaded segment";
    }
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
      if (symbols_[i].st_name >= strings_.size()) {
        return "symbol " + Number(i) + "'s name is not in the string table";
      }
    }
    return std::nullopt;
  }

  // Every relocation writes inside the module and names a symbol of its table; on mipsel the
  // global offset table, which the dynamic loader fills without relocations, too.
  Problem CheckRelocations() {
    struct Table {
      Elf32_Sword address, length;
      const char* name;
    };
    for (const Table& table : {Table{DT_REL, DT_RELSZ, "relocation table"},
                               Table{DT_JMPREL, DT_PLTRELSZ, "call relocation table"}}) {
      const std::optional<uint32_t> address = Tag(table.address);
      if (!address) continue;
      const std::optional<uint32_t> length = Tag(table.length);
      if (!length) return std::string(table.name) + " has no length";
      std::vector<Elf32_Rel> relocations;
      if (!FileOffset(*address, *length) ||
          !ReadLoaded(*address, *length / sizeof(Elf32_Rel), &relocations)) {
        return std::string(table.name) + " is not in a loaded segment";
      }
      for (std::size_t i = 0; i < relocations.size(); ++i) {
        const Elf32_Rel& r = relocations[i];
        if (ELF32_R_TYPE(r.r_info) == 0) continue;  // R_386_NONE, R_MIPS_NONE
        const std::string which = table.name + (" entry " + Number(i));
        if (!InMemory(r.r_offset, 4)) {
          return which + " writes outside the module (at " + Hex(r.r_offset) + ")";
        }
        if (ELF32_R_SYM(r.r_info) >= symbolCount_) {
          return which + " names symbol " + Number(ELF32_R_SYM(r.r_info)) + " of " +
                 Number(symbolCount_);
        }
      }
    }
    if constexpr (TargetMachine == EM_MIPS) {
      const std::optional<uint32_t> got = Tag(DT_PLTGOT);
      const std::optional<uint32_t> local = Tag(DT_MIPS_LOCAL_GOTNO);
      const std::optional<uint32_t> first = Tag(DT_MIPS_GOTSYM);
      const std::optional<uint32_t> end = Tag(DT_MIPS_SYMTABNO);
      if (!got || !local || !first || !end) return "no global offset table";
      if (*first > *end || *end > symbolCount_) {
        return "global offset table names symbols " + Number(*first) + ".." + Number(*end) +
               " of " + Number(symbolCount_);
      }
      if (!InMemory(*got, 4 * (uint64_t{*local} + *end - *first))) {
        return "global offset table is not in a loaded segment";
      }
    }
    return std::nullopt;
  }

  // The module record and the export libraries it lists, as the binding reads them. A file
  // without the record is left to the loader, which names what it lacks.
  Problem CheckModuleRecord() const {
    const Elf32_Sym* record = nullptr;
    for (const Elf32_Sym& symbol : symbols_) {
      const char* name = strings_.data() + symbol.st_name;
      if (std::string_view(name, strnlen(name, strings_.size() - symbol.st_name)) ==
              ModuleRecordSymbol &&
          symbol.st_shndx != SHN_UNDEF) {
        record = &symbol;
      }
    }
    if (record == nullptr) return std::nullopt;
    ModuleInfo info;
    if (!ReadLoaded(record->st_value, &info, sizeof info)) {
      return "module record is not in a loaded segment";
    }
    // Pointers in the file hold load addresses, which relocation turns into addresses in memory.
    const uint32_t begin = AddressOf(info.exports_begin);
    const uint32_t end = AddressOf(info.exports_end);
    const char* const malformed = "its export table is malformed";
    if (begin == 0 || end < begin) return malformed;
    std::vector<char> table;
    if (!ReadLoaded(begin, end - begin, &table)) {
      return "export table is not in a loaded segment";
    }
    std::size_t at = 0;
    for (int index = 0; at < table.size(); ++index) {
      ExportLibrary library;
      if (table.size() - at < sizeof library) return malformed;
      std::memcpy(&library, table.data() + at, sizeof library);
      if (library.entry_words < ExportLibraryEntryWords) return malformed;
      const std::string which = "export library " + Number(index);
      if (library.name != nullptr && !StringLoaded(AddressOf(library.name))) {
        return which + "'s name is not in a loaded segment";
      }
      const uint64_t entryWords = 2 * (uint64_t{library.function_count} + library.variable_count);
      if (!FileOffset(AddressOf(library.entries), 4 * entryWords)) {
        return which + "'s entries are not in a loaded segment";
      }
      at += 4 * std::size_t{library.entry_words};
    }
    if (at != table.size()) return malformed;
    return std::nullopt;
  }

  // The loader reads no section headers, but a linker writes them last: a file cut short by
  // as little as a byte loses them.
  Problem CheckSectionHeaders() const {
    const uint64_t length = uint64_t{header_.e_shnum} * header_.e_shentsize;
    if (header_.e_shoff > size_ || length > size_ - header_.e_shoff) {
      return PastTheEnd("section header table", header_.e_shoff, length);
    }
    return std::nullopt;
  }

  int fd_;
  uint64_t size_;
  Elf32_Ehdr header_;
  std::vector<Elf32_Phdr> loads_;
  std::optional<Elf32_Phdr> dynamicSegment_;
  std::vector<Elf32_Dyn> dynamic_;
  std::vector<char> strings_;
  uint32_t symbolCount_ = 0;
  std::vector<Elf32_Sym> symbols_;
};

}  // namespace

std::optional<std::string> ModuleFileProblem(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
  struct stat status;
  std::optional<std::string> problem;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = "not a regular file";
  } else {
    problem = ModuleFile(fd, static_cast<uint64_t>(status.st_size)).Check();
  }
  close(fd);
  return problem;
}

}  // namespace platform
