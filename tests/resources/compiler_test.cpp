// The resource compiler's output, read back through the platform's resource functions, and its
// error messages.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <plat/module.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Two kinds of test share these helpers. The first kind looks up strings, dialogs, images and raw
// data through the platform's resource functions and compares them with expected tables or with
// the source files on disk. The second kind writes small scripts into a scratch directory, starts
// the compiler on them as a child process, and checks its exit status and what it printed. Dialog
// templates are read strictly front to back, so the reads must follow the stored layout. The
// scratch directory and its file names are fixed, so compiler runs must come one after another.
extern char** environ;

namespace {

std::u16string load_w(HMODULE module, UINT id) {
  const WCHAR* text = nullptr;
  // With a buffer size of 0, LoadStringW stores a pointer to the resource's own text instead of
  // copying it, hence the cast of &text. That text has no terminator to rely on, so the returned
  // length must be used. A missing string and an empty one both give 0, and so an empty result.
  int n = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
  return n > 0 ? std::u16string(text, static_cast<size_t>(n)) : std::u16string();
}

TEST(CompiledStrings, EscapesQuotesAndConcatenation) {
  struct Case {
    UINT id;
    std::u16string text;
  };
  // The text of 301 contains a NUL, so its length is given by hand: 32 characters up to "AB", the
  // NUL, and "end" make 36. Without the length the expected text would stop at the NUL.
  const Case cases[] = {
      {300, u"Zentrel"},
      {301, std::u16string(u"tab\there\nnew \\ \"quoted\" \"too\" AB\0end", 36)},
      {302, u"first half, second half"},
      {303, u"euro \u20acA"},
      {307, u"u\u20ac"},
      {304, u"caf\u00e9 \\q"},  // UTF-8 source; unknown escapes stay as written
      {305, u"continued line"},
      {306, u""},
      {65535, u"last"},
      {0, u"zero"},
      {320, u"1252: caf\u00e9 \u20ac"},
      {321, u"raw: caf\u00e9"},  // a Windows-1252 byte after #pragma code_page(1252)
  };
  for (const Case& c : cases) EXPECT_EQ(load_w(nullptr, c.id), c.text) << c.id;
}

TEST(CompiledStrings, LanguagesMakeSeparateBlocks) {
  auto block = [](WORD lang) -> const WCHAR* {
    // Strings are stored in blocks of sixteen, and block n holds the ids from (n - 1) * 16. For
    // 300 the block is 300 / 16 + 1 = 19, which starts at id 288, so 300 has index 12 in it.
    HRSRC r = FindResourceExW(nullptr, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(300 / 16 + 1), lang);
    return r ? static_cast<const WCHAR*>(LockResource(LoadResource(nullptr, r))) : nullptr;
  };
  const WCHAR* us = block(0x0409);
  const WCHAR* de = block(0x0407);
  // The pointers are read right below, so a missing block has to end the test here.
  ASSERT_TRUE(us && de);
  // 300 is the 13th string of its block: skip twelve empty ones.
  EXPECT_EQ(std::u16string(de + 13, de[12]), u"Zentrel (de)");
  // Each string is a length word followed by its characters, and an empty one is just a zero word.
  // Twelve empty strings take words 0 to 11, so word 12 is the length and the text starts at word
  // 13.
  EXPECT_EQ(std::u16string(us + 13, us[12]), u"Zentrel");
  // Block 21 starts at id (21 - 1) * 16 = 320. It has to be found under this language too.
  EXPECT_NE(FindResourceExW(nullptr, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(21), 0x0809), nullptr);
}

// Reads DLGTEMPLATEEX and DLGITEMTEMPLATEEX as the dialog manager does.
class TemplateReader {
 public:
  // Keeps a pointer to the caller's bytes without owning them, so the resource must stay loaded
  // while the reader is in use. Offsets count from the start of the template.
  TemplateReader(const void* data, DWORD size) : p_(static_cast<const uint8_t*>(data)), size_(size) {}
  uint16_t u16() {
    EXPECT_LE(at_ + 2, size_);
    // Puts the low byte first, so the bytes 34 12 give 0x1234. Working on single bytes also means
    // the address need not be aligned.
    uint16_t v = static_cast<uint16_t>(p_[at_] | p_[at_ + 1] << 8);
    at_ += 2;
    return v;
  }
  uint32_t u32() {
    // The low word is read in a statement of its own because the operands of | have no fixed order
    // of evaluation; two u16() calls in one expression could swap the halves.
    uint32_t lo = u16();
    return lo | static_cast<uint32_t>(u16()) << 16;
  }
  // For the two byte-sized font fields, italic and character set. They come as a pair, which keeps
  // the words after them on even offsets.
  uint8_t u8() { return p_[at_++]; }
  // A string, "#n" for an ordinal, "" for none.
  std::u16string sz_or_ord() {
    // The first word decides the form: 0xFFFF means that an ordinal follows, 0 means no string,
    // and other values are already the first character. The words FFFF 0082 thus become "#130".
    uint16_t first = u16();
    if (first == 0xFFFF) {
      std::string n = "#" + std::to_string(u16());
      return std::u16string(n.begin(), n.end());
    }
    std::u16string s;
    // Starts with the word already taken and ends once the terminator has been read, which leaves
    // the position just behind the string.
    for (uint16_t c = first; c; c = u16()) s += static_cast<char16_t>(c);
    return s;
  }
  // Rounds up to a multiple of four and leaves a multiple as it is: 5 becomes 8, and 8 stays 8.
  void align4() { at_ = (at_ + 3) & ~size_t{3}; }
  size_t at() const { return at_; }

 private:
  const uint8_t* p_;
  size_t size_;
  size_t at_ = 0;
};

// One control of a template, with its fields in stored order. Class and title hold the text form
// that sz_or_ord() gives, so an ordinal can be compared like a string. Coordinates are signed
// because a control may lie at a negative position.
struct Item {
  uint32_t help, exstyle, style;
  int16_t x, y, cx, cy;
  uint32_t id;
  std::u16string cls, title;
  bool operator==(const Item&) const = default;
};

// Lets a failed comparison print the control's fields in readable form instead of its raw bytes.
std::ostream& operator<<(std::ostream& o, const Item& i) {
  // Cuts each UTF-16 unit down to one char, which is enough for the ASCII names and titles in the
  // expected table.
  auto s = [](const std::u16string& u) { return std::string(u.begin(), u.end()); };
  // std::hex stays in force until it is changed, so std::dec has to come before the coordinates
  // and the id.
  return o << std::hex << "{help " << i.help << " ex " << i.exstyle << " style " << i.style << std::dec << " " << i.x
           << "," << i.y << "," << i.cx << "," << i.cy << " id " << i.id << " class " << s(i.cls) << " title "
           << s(i.title) << "}";
}

TEST(CompiledDialogs, HeaderAndEveryControlForm) {
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(200), RT_DIALOG);
  ASSERT_NE(r, nullptr);
  TemplateReader t(LockResource(LoadResource(nullptr, r)), SizeofResource(nullptr, r));
  // Version 1 followed by the signature 0xFFFF marks the extended template layout. An old-style
  // template would begin with its style instead.
  EXPECT_EQ(t.u16(), 1);
  EXPECT_EQ(t.u16(), 0xFFFF);
  EXPECT_EQ(t.u32(), 77u);  // help id
  EXPECT_EQ(t.u32(), 0x100u);  // extended style
  EXPECT_EQ(t.u32(), 0x80C800C0u);  // STYLE, plus WS_CAPTION for CAPTION and DS_SETFONT for FONT
  uint16_t count = t.u16();
  EXPECT_EQ(count, 22);
  // Position and size in dialog units, stored as signed words.
  for (int16_t v : {10, 20, 300, 200}) EXPECT_EQ(static_cast<int16_t>(t.u16()), v);
  // Menu, window class and caption follow in this order, each as a string or an ordinal.
  EXPECT_EQ(t.sz_or_ord(), u"IDR_MAIN");
  EXPECT_EQ(t.sz_or_ord(), u"MyDialogClass");
  EXPECT_EQ(t.sz_or_ord(), u"All controls");
  // The font block: point size, weight (700 is bold), italic, character set and face name. It is
  // present because the style has DS_SETFONT.
  EXPECT_EQ(t.u16(), 8);
  EXPECT_EQ(t.u16(), 700);
  EXPECT_EQ(t.u8(), 1);
  EXPECT_EQ(t.u8(), 1);
  EXPECT_EQ(t.sz_or_ord(), u"MS Shell Dlg");

  // WS_CHILD (0x40000000) together with WS_VISIBLE (0x10000000).
  const uint32_t kChildVisible = 0x50000000;
  // Classes #128 to #133 are the predefined button, edit, static, list box, scroll bar and combo
  // box. The id 0xFFFFFFFF is -1 widened to 32 bits, and 0x12345678 shows that ids are not cut to
  // 16 bits. An icon's title may be an ordinal ("#10") or a name.
  const Item expected[] = {
      {0, 0, kChildVisible | 0x00020000, 7, 7, 40, 8, 0xFFFFFFFF, u"#130", u"&Name:"},
      {0, 0, kChildVisible | 0x00020002, 7, 17, 40, 8, 1002, u"#130", u"right"},
      {0, 0, kChildVisible | 0x00000001, 7, 27, 40, 8, 1003, u"#130", u"centre"},  // NOT WS_GROUP
      {0, 0, kChildVisible | 0x00010000, 7, 37, 50, 14, 1004, u"#128", u"Push"},
      {0, 0, kChildVisible | 0x00010001, 7, 51, 50, 14, 1, u"#128", u"OK"},
      {0, 0, kChildVisible | 0x00010002, 7, 65, 50, 10, 1005, u"#128", u"check"},
      {0, 0, kChildVisible | 0x00020003, 7, 75, 50, 10, 1006, u"#128", u"auto check"},
      {0, 0, kChildVisible | 0x00010005, 7, 85, 50, 10, 1007, u"#128", u"3 state"},
      {0, 0, kChildVisible | 0x00010006, 7, 95, 50, 10, 1008, u"#128", u"auto 3 state"},
      {0, 0, kChildVisible | 0x00010004, 7, 105, 50, 10, 1009, u"#128", u"radio"},
      {0, 0, kChildVisible | 0x00010009, 7, 115, 50, 10, 1010, u"#128", u"auto radio"},
      {0, 0, kChildVisible | 0x00000007, 0, 0, 100, 140, 1011, u"#128", u"group"},
      {0, 0x200, kChildVisible | 0x00812080, 60, 7, 80, 12, 1001, u"#129", u""},
      {0, 0, kChildVisible | 0x00210003, 60, 20, 80, 60, 1012, u"#133", u""},
      {0, 0, kChildVisible | 0x00800001, 60, 40, 80, 40, 1013, u"#131", u""},
      {0, 0, kChildVisible, 60, 85, 80, 10, 1014, u"#132", u""},
      {0, 0, kChildVisible | 0x3, 150, 7, 0, 0, 1015, u"#130", u"#10"},
      {0, 0, kChildVisible | 0x3, 150, 30, 0, 0, 1016, u"#130", u"NAMEDICON"},
      {42, 0x200, kChildVisible | 0x00800001, 150, 50, 100, 80, 1017, u"SysTreeView32", u""},
      {0, 0, kChildVisible | 0x3, 150, 135, 50, 10, 1018, u"#128", u"btn"},
      {0, 0, 0x40000003, 150, 150, 0, 0, 1019, u"#130", u"#101"},  // NOT WS_VISIBLE
      {0, 0, kChildVisible, -1, -2, 3, 4, 0x12345678, u"#130", u"x"},
  };
  // The smaller count is the bound, so a wrong count in the template shows as a failed check above
  // and not as a read past the expected table.
  for (size_t i = 0; i < std::min<size_t>(count, std::size(expected)); ++i) {
    // Each item starts on a four-byte boundary, while the strings before it may end halfway.
    // Without this step the padding would be read as part of the help id.
    t.align4();
    Item item{};
    item.help = t.u32();
    item.exstyle = t.u32();
    item.style = t.u32();
    item.x = static_cast<int16_t>(t.u16());
    item.y = static_cast<int16_t>(t.u16());
    item.cx = static_cast<int16_t>(t.u16());
    item.cy = static_cast<int16_t>(t.u16());
    item.id = t.u32();
    item.cls = t.sz_or_ord();
    item.title = t.sz_or_ord();
    // The word for the length of the creation data has to be consumed even when it is 0, or the
    // next item would be read from the wrong place.
    EXPECT_EQ(t.u16(), 0) << "creation data of item " << i;
    EXPECT_EQ(item, expected[i]) << "item " << i;
  }
  // Ending exactly at the resource's size shows that nothing follows the last item.
  EXPECT_EQ(t.at(), SizeofResource(nullptr, r));
}

TEST(CompiledDialogs, DefaultsWithoutOptionalStatements) {
  HRSRC r = FindResourceA(nullptr, "arrows", RT_DIALOG);
  ASSERT_NE(r, nullptr);
  TemplateReader t(LockResource(LoadResource(nullptr, r)), SizeofResource(nullptr, r));
  // Skips version, signature, help id and extended style to reach the style.
  t.u16();
  t.u16();
  t.u32();
  t.u32();
  EXPECT_EQ(t.u32(), 0x80880000u);  // WS_POPUP | WS_BORDER | WS_SYSMENU
  EXPECT_EQ(t.u16(), 0);
  // Skips position and size.
  for (int i = 0; i < 4; ++i) t.u16();
  // Menu, class and caption are absent, and each is stored as a single zero word.
  EXPECT_EQ(t.sz_or_ord(), u"");
  EXPECT_EQ(t.sz_or_ord(), u"");
  EXPECT_EQ(t.sz_or_ord(), u"");
  // The fixed header takes 26 bytes and the three empty strings 6, so the position here is 32.
  EXPECT_EQ(t.at(), SizeofResource(nullptr, r));  // no font without DS_SETFONT
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string file_bytes(const std::string& name) {
  std::ifstream f(std::string(ARDENTIX_TEST_SOURCE_DIR) + "/files/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The marker text for a failed lookup makes a missing resource stand out in a comparison, where an
// empty string could pass for an empty resource.
std::string resource_bytes(LPCSTR type, LPCSTR name) {
  HRSRC r = FindResourceA(nullptr, name, type);
  if (!r) return "<missing>";
  // Copies by size, since binary data may contain zero bytes.
  return std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, r))), SizeofResource(nullptr, r));
}

uint16_t word_at(const std::string& s, size_t at) {
  // The casts to uint8_t matter where char is signed: a low byte of 0x80 would otherwise widen to
  // 0xFF80 and overwrite the high byte.
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}
uint32_t dword_at(const std::string& s, size_t at) {
  return word_at(s, at) | static_cast<uint32_t>(word_at(s, at + 2)) << 16;
}

TEST(CompiledImages, IconGroupListsItsImages) {
  std::string ico = file_bytes("two.ico");
  // The element type is spelled out so that an integer name and a string literal can stand in one
  // list.
  for (LPCSTR name : std::initializer_list<LPCSTR>{MAKEINTRESOURCEA(10), "NAMEDICON"}) {
    std::string group = resource_bytes(RT_GROUP_ICON, name);
    // A 6-byte header and two 14-byte entries, 34 bytes in all. The entries in the .ico file have
    // 16 bytes, because they end in a 4-byte file offset where the group has a 2-byte image id.
    ASSERT_EQ(group.size(), 6u + 2 * 14);
    EXPECT_EQ(word_at(group, 2), 1);  // icons
    EXPECT_EQ(word_at(group, 4), 2);
    for (int i = 0; i < 2; ++i) {
      size_t e = 6 + 14 * static_cast<size_t>(i);
      // In a file entry the image size is at byte 8 and its offset at byte 12. The second entry
      // starts at 6 + 16 = 22 in the file but at 6 + 14 = 20 in the group.
      uint32_t offset = dword_at(ico, 6 + 16 * static_cast<size_t>(i) + 12);
      uint32_t size = dword_at(ico, 6 + 16 * static_cast<size_t>(i) + 8);
      EXPECT_EQ(group.substr(e, 4), ico.substr(6 + 16 * static_cast<size_t>(i), 4)) << i;  // size and colours
      EXPECT_EQ(word_at(group, e + 4), 1) << i;  // planes, from the image when the file has 0
      EXPECT_EQ(word_at(group, e + 6), 32) << i;  // bit count
      EXPECT_EQ(dword_at(group, e + 8), size) << i;
      uint16_t id = word_at(group, e + 12);
      // The id in the group leads to a separate RT_ICON resource, which must hold exactly the
      // bytes the file has for that image.
      EXPECT_EQ(resource_bytes(RT_ICON, MAKEINTRESOURCEA(id)), ico.substr(offset, size)) << i;
    }
  }
  // Each ICON statement has images of its own.
  EXPECT_NE(word_at(resource_bytes(RT_GROUP_ICON, MAKEINTRESOURCEA(10)), 6 + 12),
            word_at(resource_bytes(RT_GROUP_ICON, "NAMEDICON"), 6 + 12));
}

TEST(CompiledImages, CursorKeepsItsHotSpot) {
  std::string cur = file_bytes("arrow.cur");
  std::string group = resource_bytes(RT_GROUP_CURSOR, MAKEINTRESOURCEA(5));
  ASSERT_EQ(group.size(), 6u + 14);
  EXPECT_EQ(word_at(group, 2), 2);
  // Cursor entries store width and height as words, where icon entries use bytes. The height
  // counts the colour part and the mask together, so 32 rows become 64.
  EXPECT_EQ(word_at(group, 6), 32);  // width
  EXPECT_EQ(word_at(group, 8), 64);  // height of colour and mask
  EXPECT_EQ(word_at(group, 10), 1);  // planes
  EXPECT_EQ(word_at(group, 12), 1);  // bit count
  uint32_t size = dword_at(cur, 6 + 8), offset = dword_at(cur, 6 + 12);
  // The stored image is four bytes longer than in the file, because the hot spot goes in front of
  // it as two words.
  EXPECT_EQ(dword_at(group, 14), size + 4);
  std::string image = resource_bytes(RT_CURSOR, MAKEINTRESOURCEA(word_at(group, 18)));
  ASSERT_EQ(image.size(), size + 4);
  // The hot spot is x = 3, y = 5. Skipping these four bytes must leave the file's image unchanged.
  EXPECT_EQ(word_at(image, 0), 3);
  EXPECT_EQ(word_at(image, 2), 5);
  EXPECT_EQ(image.substr(4), cur.substr(offset, size));
}

TEST(CompiledImages, BitmapsAndFilesAsStored) {
  // A bitmap resource leaves out the 14-byte file header and starts with the bitmap info header.
  EXPECT_EQ(resource_bytes(RT_BITMAP, MAKEINTRESOURCEA(7)), file_bytes("tiny.bmp").substr(14));
  EXPECT_EQ(resource_bytes(RT_RCDATA, "LOGO"), file_bytes("data.bin"));
  // The name "#123" is the string spelling of the integer id 123, and the type here is a name
  // instead of a predefined number.
  EXPECT_EQ(resource_bytes("TIPDATA", "#123"), file_bytes("data.bin"));
}

TEST(CompiledBundles, BundleScriptIsAModuleOfItsOwn) {
  // The main module must not have string 146, which shows that the bundle's strings were not
  // merged into it.
  EXPECT_EQ(load_w(nullptr, 146), u"");
  HMODULE h = LoadLibraryExA("TestTips.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(h, nullptr);
  char buf[64];
  // The count leaves out the terminator: "bundle string" has 13 characters.
  EXPECT_EQ(LoadStringA(h, 146, buf, sizeof buf), 13);
  EXPECT_STREQ(buf, "bundle string");
  EXPECT_TRUE(FreeLibrary(h));
}

// Runs the compiler on a script and returns its exit status and what it wrote to stderr.
struct ToolRun {
  // The exit code, or -1 when the compiler could not be started or was ended by a signal.
  int status;
  // Standard error, with "<output written>" added at the end if the run left an output file.
  std::string err;
};

const std::string kToolDir = ARDENTIX_TEST_BINARY_DIR "/rc_errors";

// The scratch directory must exist before this call, because the child's standard error is opened
// inside it. compile() creates it.
ToolRun run_compiler(const std::string& path) {
  std::string out = kToolDir + "/out.cpp", err = kToolDir + "/stderr.txt";
  std::vector<std::string> args = {ARDENTIX_RC, "--cpp", ARDENTIX_CXX, "-I", ARDENTIX_PLATFORM_INCLUDE,
                                   "-o",        out,     path};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Makes the file the child's descriptor 2 and empties it first, so messages of an earlier run
  // cannot be taken for this one's.
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  int status = -1;
  // Waits only for a child that was started. Otherwise status keeps its -1, which WIFEXITED does
  // not take for a normal exit.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(err);
  std::stringstream ss;
  ss << in.rdbuf();
  bool made = std::ifstream(out).good();
  // Removed after the check, so that a later run that writes nothing is not credited with this
  // output.
  std::remove(out.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str() + (made ? "<output written>" : "")};
}

ToolRun compile(const std::string& script, const std::string& name = "bad.rc") {
  // The result is ignored, since the directory usually exists from an earlier call.
  mkdir(kToolDir.c_str(), 0755);
  // Each stream is a temporary that is closed at the end of its statement, so both files are
  // complete before the compiler starts.
  std::ofstream(kToolDir + "/" + name, std::ios::binary) << script;
  std::ofstream(kToolDir + "/resource.h") << "#define IDS_ONE 1\n#define IDS_TWO 2\n";
  return run_compiler(kToolDir + "/" + name);
}

TEST(CompilerErrors, MalformedScriptsStopWithFileAndLine) {
  struct Case {
    const char* script;
    const char* message;  // expected after "<path>/bad.rc:"
  };
  const Case cases[] = {
      {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", "4: string 1 defined twice (first at "},
      {"#include \"resource.h\"\nSTRINGTABLE\nBEGIN\n IDS_ONE \"a\"\n IDS_THREE \"b\"\nEND\n",
       "5: 'IDS_THREE' is not defined"},
      {"STRINGTABLE\nBEGIN\n 1 \"a\"\n", "4: missing END"},
      {"STRINGTABLE\nBEGIN\n 70000 \"a\"\nEND\n", "3: string id out of range (0 to 65535)"},
      {"STRINGTABLE\nBEGIN\n 1 / 0 \"a\"\nEND\n", "3: division by zero"},
      {"STRINGTABLE\nBEGIN\n 1 2\nEND\n", "3: expected a string, found '2'"},
      {"STRINGTABLE\n 1 \"a\"\nEND\n", "2: expected BEGIN of STRINGTABLE, found '1'"},
      {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  SLIDER \"x\", 1, 0, 0, 1, 1\nEND\n", "3: unknown control 'SLIDER'"},
      {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 1\nEND\n",
       "4: expected ',' in the control's size, found 'END'"},
      {"1 DIALOGEX 0, 0, 70000, 10\nBEGIN\nEND\n", "1: coordinate out of range"},
      {"1 DIALOGEX 0, 0, 10, 10\nSTYLE 0x40\nBEGIN\nEND\n", "1: DS_SETFONT without a FONT statement"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", "1: DIALOG resources are not supported"},
      {"\n1 ICON \"resource.h\"\n", "2: 'resource.h' is not a valid icon file: wrong header"},
      {"1 BITMAP \"nothere.bmp\"\n", "1: cannot read 'nothere.bmp'"},
      {"1 RCDATA \"resource.h\"\n1 RCDATA \"resource.h\"\n", "2: resource defined twice (first at "},
      {"1 RCDATA BEGIN 1 END\n", "1: inline resource data is not supported; name a file"},
      {"STRINGTABLE\nBEGIN\n 1 \"open\nEND\n", "3: string not closed on its line"},
      {"STRINGTABLE\nBEGIN\n 1 \"a\" @\nEND\n", "3: unexpected character '@'"},
      {"#include <nothere.h>\n", "1: cannot find header <nothere.h>"},
      {"#pragma code_page(932)\n", "1: unsupported code page '932' (1252 or 65001)"},
      {"#include \"nothere.h\"\n", "1:"},  // reported by the preprocessor
  };
  for (const Case& c : cases) {
    ToolRun r = compile(c.script);
    EXPECT_EQ(r.status, 1) << c.script;
    // Only the start of the message is compared, so texts such as "(first at " can end before a
    // path that depends on the build directory.
    std::string expected = std::string("bad.rc:") + c.message;
    EXPECT_NE(r.err.find(expected), std::string::npos) << c.script << "\nwanted: " << expected << "\ngot: " << r.err;
    // A failed run must not leave an output file behind.
    EXPECT_EQ(r.err.find("<output written>"), std::string::npos) << c.script;
  }
}

TEST(CompilerErrors, DeepNestingIsRefused) {
  // Each minus sign nests the expression one level deeper. The compiler has to stop with a message
  // and status 1; running out of stack would end it by a signal and give -1.
  ToolRun r = compile("STRINGTABLE\nBEGIN\n " + std::string(5000, '-') + "1 \"a\"\nEND\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bad.rc:3: expression nested too deeply"), std::string::npos) << r.err;
}

TEST(CompilerErrors, GoodScriptCompiles) {
  // Uses braces and a comma in place of BEGIN and END, and takes its id from the included header.
  ToolRun r = compile("#include <windows.h>\n#include \"resource.h\"\nSTRINGTABLE { IDS_TWO, \"two\" }\n", "good.rc");
  EXPECT_EQ(r.status, 0) << r.err;
  // An exact match: the output was written and nothing was printed, not even a warning.
  EXPECT_EQ(r.err, "<output written>");
}

// Inputs that are not regular files would block the compiler or its preprocessor for ever (a
// FIFO) or feed it without end (a device); a huge file would be read whole before its header.
TEST(CompilerErrors, OnlyBoundedRegularFilesAreRead) {
  // Run for its side effects: it creates the scratch directory and resource.h, which the steps
  // below need.
  compile("");
  std::string fifo = kToolDir + "/fifo", big = kToolDir + "/big.ico", dir = kToolDir + "/folder.rc";
  // A FIFO left by an interrupted run would make mkfifo fail.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  mkdir(dir.c_str(), 0755);
  {
    int fd = open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // 1 << 31 is 2 GiB, well above the 16777216 bytes named in the expected message. The shift is
    // done in off_t because the value does not fit a signed 32-bit int.
    EXPECT_EQ(ftruncate(fd, off_t{1} << 31), 0);  // sparse: costs no disk
    close(fd);
  }
  // Puts the bad include one level down, where the error must name the header and its line, not
  // the script.
  std::ofstream(kToolDir + "/nested.h") << "#define X 1\n#include \"fifo\"\n";
  struct Case {
    const char* script;
    const char* message;  // the whole located error
  };
  const Case cases[] = {
      {"1 ICON \"/dev/zero\"\n", "bad.rc:1: cannot read '/dev/zero': it is not a regular file"},
      {"\n1 RCDATA \"/dev/urandom\"\n", "bad.rc:2: cannot read '/dev/urandom': it is not a regular file"},
      {"1 TIPS \"fifo\"\n", "bad.rc:1: cannot read 'fifo': it is not a regular file"},
      {"1 ICON \"big.ico\"\n", "bad.rc:1: cannot read 'big.ico': it is larger than 16777216 bytes"},
      {"1 RCDATA \".\"\n", "bad.rc:1: cannot read '.': it is a directory"},
      {"\n#include \"fifo\"\n", "bad.rc:2: 'fifo' named by #include is not a regular file"},
      {"#include \"nested.h\"\n", "nested.h:2: 'fifo' named by #include is not a regular file"},
      {"/* x */ %: include \\\n \"fifo\"\n", "bad.rc:1: 'fifo' named by #include is not a regular file"},
      {"#if __has_include(\"fifo\")\n#endif\n", "bad.rc:1: 'fifo' named by __has_include is not a regular file"},
      {"_Pragma(\"GCC dependency \\\"fifo\\\"\")\n",
       "bad.rc:1: 'fifo' named by #pragma GCC dependency is not a regular file"},
      {"#define F \"fifo\"\n#include F\n",
       "bad.rc:2: #include must name its file in quotes or <>, so that it can be checked"},
      {"#line 4294967295\n", "bad.rc:1: line number out of range"},
      {"#line 2147483647\n\n1 RCDATA \"resource.h\"\n", "bad.rc:2147483647: line number out of range"},
  };
  for (const Case& c : cases) {
    ToolRun r = compile(c.script);
    EXPECT_EQ(r.status, 1) << c.script;
    // The slash before and the newline after pin down the whole message, from the file name to the
    // end of the line.
    EXPECT_NE(r.err.find(std::string("/") + c.message + "\n"), std::string::npos)
        << c.script << "\nwanted: " << c.message << "\ngot: " << r.err;
  }
  // A commented-out include and one inside a string open nothing.
  EXPECT_EQ(compile("// #include \"fifo\"\nSTRINGTABLE { 1, \"#include \\\"fifo\\\"\" }\n").status, 0);
  // These paths are themselves the script, so the compiler is run on them directly; compile()
  // would first try to write a script there.
  for (const std::string& script : {dir, fifo}) {
    ToolRun r = run_compiler(script);
    EXPECT_EQ(r.status, 1) << script;
    EXPECT_NE(r.err.find(script + ": cannot read the script: it is"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("<output written>"), std::string::npos) << script;
  }
  // Takes away the large sparse file and the FIFO, so that neither stays in the build directory.
  std::remove(big.c_str());
  std::remove(fifo.c_str());
}

}  // namespace
