// The built module as the host meets it: its symbol table exports ShowOptionsW alone, the loader
// starts it, and a run through the loaded export hands an edit back to the host's block.
#include <elf.h>
#include <plat/registry.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "options_driver.h"
#include "resources/resource.h"

namespace opttest {
namespace {

// The defined global and weak symbols of a 64-bit ELF file's dynamic symbol table.
std::vector<std::string> ExportedSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> names;
  // A file that cannot be opened reads as empty and ends here with no names, which the test then
  // reports as a mismatch.
  if (file.size() < sizeof(Elf64_Ehdr)) return names;
  Elf64_Ehdr header;
  std::memcpy(&header, file.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return names;
  // An index out of range, or a header that would run past the end of the file, gives a zeroed
  // header. Its type is not SHT_DYNSYM, so the loop below skips it.
  auto section = [&](size_t index) {
    Elf64_Shdr s{};
    const size_t at = header.e_shoff + index * header.e_shentsize;
    if (index < header.e_shnum && at + sizeof s <= file.size()) std::memcpy(&s, file.data() + at, sizeof s);
    return s;
  };
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr symbols = section(i);
    if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize != sizeof(Elf64_Sym)) continue;
    // The link field of a symbol table holds the index of the string table with its names.
    const Elf64_Shdr strings = section(symbols.sh_link);
    for (size_t at = symbols.sh_offset; at + sizeof(Elf64_Sym) <= symbols.sh_offset + symbols.sh_size;
         at += sizeof(Elf64_Sym)) {
      Elf64_Sym sym;
      std::memcpy(&sym, file.data() + at, sizeof sym);
      const int binding = ELF64_ST_BIND(sym.st_info);
      // Undefined symbols are the ones the module imports, and local ones are not offered to a
      // loader.
      if (sym.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
      if (strings.sh_offset + sym.st_name < file.size())
        names.emplace_back(file.data() + strings.sh_offset + sym.st_name);
    }
  }
  return names;
}

TEST(OptionsModuleFile, ExportsShowOptionsWAlone) {
  EXPECT_EQ(ExportedSymbols(ARDENTIX_OPTIONS_MODULE), std::vector<std::string>{"ShowOptionsW"});
}

// This builds on HostSession and not on OptionsTest, whose Run calls the ShowOptionsW linked into
// the test program. Here the function must come from the loaded module.
class OptionsModule : public ::testing::Test, protected HostSession {
 protected:
  void SetUp() override { plat::registry_reset(); }
};

TEST_F(OptionsModule, TheLoadedExportRunsTheSheetAndOKHandsTheEditBack) {
  HMODULE module = LoadLibraryA("ArdentixOptions.dll");
  ASSERT_NE(module, nullptr) << GetLastError();
  auto show = reinterpret_cast<ShowOptionsFn>(GetProcAddress(module, "ShowOptionsW"));
  ASSERT_NE(show, nullptr);
  const BYTE old = HostByte(0x157A);  // BoldNonInherited
  HostSession::Run(show, {ShowPage("Listboxes"), Click(IDC_BOLD_NON_INHERITED), PressOK()});
  EXPECT_EQ(HostByte(0x157A), old ? 0 : 1);
  // The whole list is compared, so the host must be told of the sheet once and called for nothing
  // else.
  EXPECT_EQ(host.calls, std::vector<std::string>{"NotifySheetWindow"});
  // The module is released only after the sheet has closed, as `show` points into it.
  EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
}  // namespace opttest
