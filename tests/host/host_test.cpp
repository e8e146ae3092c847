// The stand-in host: its command line, its settings block and its callback object in process,
// and the program run against a small module of ours in the options module's place.
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/HostBlock.h"
#include "host/HostOptions.h"
#include "host/LoggingOptionsHost.h"

extern char** environ;

namespace {

// An unreadable file gives an empty string, so a missing file shows up as a wrong size or missing
// text. Binary mode keeps the bytes of blocks and pictures unchanged.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An unknown name fails the test without stopping it, so a reference is still owed: the first
// field is returned, which takes a table that is not empty.
const HostField& Field(const char* name) {
  for (const HostField& f : HostFields())
    if (std::strcmp(f.Name, name) == 0) return f;
  ADD_FAILURE() << "no field " << name;
  return HostFields().front();
}

// The array has no program name in front, so parsing starts at its first element. --hide-pages
// stands alone, and --snapshot sets two members, the switch and its folder.
TEST(HostOptions, ParsesEveryOptionAndRefusesBadOnes) {
  const char* all[] = {"--host-version", "4",           "--host-variant",  "1",          "--hide-pages",
                       "--logging",      "5",           "--host-coloring", "1",          "--module",
                       "X.dll",          "--settings",  "s.bin",           "--snapshot", "shots",
                       "--data-key",     "Software\\D", "--export-prefix", "/tmp/e-"};
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostOptions(static_cast<int>(std::size(all)), all, &o, &error)) << error;
  EXPECT_EQ(o.HostVersion, 4);
  EXPECT_EQ(o.HostVariant, 1);
  EXPECT_TRUE(o.HidePages);
  EXPECT_EQ(o.Logging, 5);
  EXPECT_EQ(o.HostColoring, 1);
  EXPECT_EQ(o.Module, "X.dll");
  EXPECT_EQ(o.Settings, "s.bin");
  EXPECT_TRUE(o.Snapshot);
  EXPECT_EQ(o.SnapshotFolder, "shots");
  EXPECT_EQ(o.DataKey, "Software\\D");
  EXPECT_EQ(o.ExportPrefix, "/tmp/e-");

  // One character over the limit of 259, so the shortest key to be refused. It has to outlive the
  // table below, which keeps just the pointer.
  const std::string long_key(260, 'k');
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } bad[] = {
      {{"--host-version"}, "missing value for --host-version"},
      {{"--host-version", "5x"}, "not a number for --host-version: 5x"},
      {{"--host-variant", "99999999999"}, "not a number for --host-variant: 99999999999"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--data-key", long_key.c_str()}, "the data key is longer than the 259 characters of its field"},
  };
  for (const Case& c : bad) {
    HostOptions kept;
    // A marker that no row passes as a value. The parser must leave it alone even in the rows that
    // fail on --host-version itself.
    kept.HostVersion = 77;
    error.clear();
    EXPECT_FALSE(ParseHostOptions(static_cast<int>(c.args.size()), c.args.data(), &kept, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(kept.HostVersion, 77) << "a refused command line changes nothing";
  }
}

// Each default is checked for where it lies, how FieldValue prints it and which byte is stored.
// For negated fields the last two differ: ListboxesEnabled prints 1 while its byte at 0x1C34 is 0.
TEST(HostBlock, DefaultsAreInTheOptionsSenseAtTheMappedOffsets) {
  auto block = std::make_unique<HostSettingsBlock>();
  SetDefaults(block.get(), "Software\\Quarrystone\\Ardentix\\Data");
  const BYTE* raw = reinterpret_cast<const BYTE*>(block.get());
  struct Case {
    const char* name;
    size_t offset;
    std::string value;
    // Numbers are stored low byte first, so the colour 0x00FF0000 starts with 0x00 and 0x00FFFFFF
    // with 0xFF. Text starts with its first character, without the quotes that FieldValue adds.
    BYTE first_byte;  // the byte at the offset as the block holds it
  } cases[] = {
      {"EnhancedSyntaxColoring", 0x28, "1", 1},
      {"ListboxesEnabled", 0x1C34, "1", 0},  // negated: on is a clear byte
      {"ShowNavigationBar", 0x146C, "1", 0},
      {"ManagedListboxesDisabled", 0x1D47, "0", 0},
      {"ParseAllFilesOnOpen", 0x1468, "1", 0},  // negated 32-bit field
      {"ClassColor", 0x5EC, "0x00FF0000", 0x00},
      {"ColumnIndicatorColumn", 0x34, "80", 80},
      {"EditorFontName", 0x7E, "\"Courier New\"", 'C'},
      {"ExtensionsToIgnore", 0x159C, "\".tlh;.tli;\"", '.'},
      {"Platform", 0x28C, "\"Win32\"", 'W'},
      {"DataKey", 0x1474, "\"Software\\x5CQuarrystone\\x5CArdentix\\x5CData\"", 'S'},
      {"DefaultBackground", 0x540, "0x00FFFFFF", 0xFF},
  };
  for (const Case& c : cases) {
    const HostField& f = Field(c.name);
    EXPECT_EQ(f.Offset, c.offset) << c.name;
    EXPECT_EQ(FieldValue(*block, f), c.value) << c.name;
    EXPECT_EQ(raw[c.offset], c.first_byte) << c.name;
  }
  EXPECT_EQ(block->HidePages, 0);
  EXPECT_EQ(block->HostColoring, 0);
}

// The expected order is not that of the offsets: the font at 0x7E comes before the column at 0x34.
// Changes inside a field are given by its name, while neighbouring changed bytes outside the
// fields are joined into one range.
TEST(HostBlock, ChangesAreReportedByFieldAndUnnamedBytesByRange) {
  auto before = std::make_unique<HostSettingsBlock>();
  SetDefaults(before.get(), "Software\\D");
  auto after = std::make_unique<HostSettingsBlock>(*before);
  BYTE* raw = reinterpret_cast<BYTE*>(after.get());
  raw[0x28] = 0;  // EnhancedSyntaxColoring off
  raw[0x1C34] = 1;  // ListboxesEnabled off (negated)
  INT32 column = -3;
  std::memcpy(raw + 0x34, &column, 4);
  // Seven characters and the terminating zero make 8 units of 2 bytes. The letters New of the old
  // name stay behind the zero, and the expected text shows that printing stops there.
  std::memcpy(raw + 0x7E, u"Lucida\u00e9", 16);
  raw[0x1E86] = 0xAB;  // in no field
  raw[0x1E87] = 0xCD;
  std::vector<FieldChange> changes = ChangedFields(*before, *after);
  std::vector<std::string> got;
  for (const FieldChange& c : changes) got.push_back(c.Name + ": " + c.Before + " -> " + c.After);
  EXPECT_EQ(got, (std::vector<std::string>{
                     "EnhancedSyntaxColoring: 1 -> 0",
                     "EditorFontName: \"Courier New\" -> \"Lucida\\u00E9\"",
                     "ColumnIndicatorColumn: 80 -> -3",
                     "ListboxesEnabled: 1 -> 0",
                     "bytes 0x1E86-0x1E87: 0000 -> ABCD",
                 }));
  EXPECT_TRUE(ChangedFields(*before, *before).empty());
}

TEST(HostBlock, FilesRoundTripAndWrongSizesAreRefused) {
  mkdir(HOST_TEST_DIR, 0755);
  const std::string path = std::string(HOST_TEST_DIR) + "/roundtrip.bin";
  auto block = std::make_unique<HostSettingsBlock>();
  SetDefaults(block.get(), "Software\\D");
  block->HidePages = 7;
  std::string error;
  ASSERT_TRUE(SaveBlock(path, *block, &error)) << error;
  auto read = std::make_unique<HostSettingsBlock>();
  ASSERT_TRUE(LoadBlock(path, read.get(), &error)) << error;
  EXPECT_EQ(std::memcmp(read.get(), block.get(), sizeof *block), 0);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadBlock opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "short";
  EXPECT_FALSE(LoadBlock(path, read.get(), &error));
  EXPECT_NE(error.find("holds 5 bytes"), std::string::npos) << error;
  EXPECT_FALSE(LoadBlock(path + ".missing", read.get(), &error));
}

// The table of the callback object is the host's binary contract: slots in this order, 5 and 6
// present though never called.
TEST(HostCallbacks, SlotsAnswerInTableOrder) {
  FILE* log = tmpfile();
  ASSERT_TRUE(log);
  LoggingOptionsHost host(log);
  HWND seen = nullptr;
  host.OnSheet([&](HWND h) { seen = h; });
  IOptionsHost* as_host = &host;
  // The first word of the object is its pointer to the table of virtual functions. It is read
  // through an IOptionsHost pointer, as the conversion from the derived class may move the
  // address.
  void** table = *reinterpret_cast<void***>(as_host);
  const HWND sheet = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
  // Slot 0 takes a window besides the object, so it needs a function type of its own. The object
  // is passed as an ordinary first argument in place of this.
  reinterpret_cast<void (*)(IOptionsHost*, HWND)>(table[0])(as_host, sheet);
  for (int slot = 1; slot <= 7; ++slot) reinterpret_cast<void (*)(IOptionsHost*)>(table[slot])(as_host);
  EXPECT_EQ(host.Sheet(), sheet);
  EXPECT_EQ(seen, sheet);
  rewind(log);
  std::string text;
  for (int c; (c = fgetc(log)) != EOF;) text += static_cast<char>(c);
  fclose(log);
  EXPECT_EQ(text,
            "host: NotifySheetWindow 0x00001234\n"
            "host: EditSnippets\n"
            "host: RebuildSymbolDatabases\n"
            "host: ClearHistoryAndCache\n"
            "host: CheckForNewVersion\n"
            "host: unexpected call of slot 5\n"
            "host: unexpected call of slot 6\n"
            "host: EnableLogging\n");
}

// ---- the program ----------------------------------------------------------------------------

struct HostRun {
  // Stays -1 when the program cannot be started, and is also -1 when a signal ended it, so neither
  // looks like a real exit code.
  int exit_code = -1;
  std::string output;
};

// Runs the host headless on the virtual clock with a registry file of its own.
HostRun RunHostProgram(const std::vector<std::string>& args) {
  mkdir(HOST_TEST_DIR, 0755);
  const std::string out_path = std::string(HOST_TEST_DIR) + "/output.txt";
  // Together with the sanitizer settings these strings are the program's whole environment, as
  // nothing else is inherited. A variable that the program comes to need has to be added here.
  std::vector<std::string> env_strings = {"ARDENTIX_TESTING=1", "ARDENTIX_PRESENTER=headless",
                                          std::string("ARDENTIX_HIVE=") + HOST_TEST_DIR + "/host.hive",
                                          std::string("HOME=") + HOST_TEST_DIR};
  // The sanitizer build's settings reach the host too.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* v = getenv(name)) env_strings.push_back(std::string(name) + "=" + v);
  // Pointers are taken once the strings are complete, because a later push_back could move them.
  // Both lists end with a null pointer, as posix_spawn requires.
  std::vector<char*> env;
  for (std::string& s : env_strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> argv_strings = {ARDENTIX_HOST};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : argv_strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the order they are added: descriptor 1 is opened on the file, then 2
  // becomes its copy, so both streams share one file and position.
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  HostRun run;
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.output = ReadFile(out_path);
  return run;
}

// With the text "a: 1\nb: 2" and the prefix "b: ", the first line ends at 4 and the second starts
// at 5. No newline follows it, so its end is the text size, 9; start becomes 10 and the loop
// stops.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
    start = end + 1;
  }
  return out;
}

class HostProgram : public ::testing::Test {
 protected:
  // Without the settings file a test's first run starts from the defaults, and with the old
  // pictures gone, those found later were written by this test.
  void SetUp() override {
    mkdir(HOST_TEST_DIR, 0755);
    settings_ = std::string(HOST_TEST_DIR) + "/settings.bin";
    shots_ = std::string(HOST_TEST_DIR) + "/shots";
    unlink(settings_.c_str());
    for (const char* f : {"/01-First_Page.png", "/02-C_C_Second.png"}) unlink((shots_ + f).c_str());
  }
  // Extra arguments come last because a repeated option replaces the earlier one; the test with
  // NoSuchModule.dll relies on that for --module.
  HostRun Open(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--module", "HostTestModule.dll", "--settings", settings_, "--snapshot",
                                     shots_,     "--export-prefix",    "/tmp/x-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHostProgram(args);
  }
  std::string settings_, shots_;
};

TEST_F(HostProgram, HandsTheModuleItsParametersAndReportsTheCallsAndChanges) {
  // Logging starts at 0 so that the 1 written back by the module is a visible change.
  HostRun run = Open({"--host-version", "5", "--host-variant", "1", "--hide-pages", "--logging", "0"});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(
      LinesStartingWith(run.output, "module: "),
      (std::vector<std::string>{
          "module: HostVersion 5 HostVariant 1 LoggingEnabled 0",
          "module: ProductKey \"Software\\Quarrystone\\Ardentix\" HostKey \"Software\\Quarrystone\\Ardentix\\Host\" "
          "ExportPathPrefix \"/tmp/x-\"",
          "module: HidePages 1 Platform \"Win32\" DataKey \"Software\\Quarrystone\\Ardentix\\Data\" "
          "DefaultBackground 0x00FFFFFF HostColoring 0 HostWindow valid",
          "module: sheet closed with 0",
      }));
  std::vector<std::string> calls = LinesStartingWith(run.output, "host: ");
  std::vector<std::string> slots;
  // The notification line carries a window handle with no fixed value, so it is counted separately
  // below.
  for (const std::string& l : calls)
    if (l.find("NotifySheetWindow") == std::string::npos && l.find("ShowOptionsW") == std::string::npos &&
        l.find("settings saved") == std::string::npos && l.find("logging flag") == std::string::npos)
      slots.push_back(l);
  EXPECT_EQ(slots, (std::vector<std::string>{"host: EditSnippets", "host: RebuildSymbolDatabases",
                                             "host: ClearHistoryAndCache", "host: CheckForNewVersion",
                                             "host: unexpected call of slot 5", "host: unexpected call of slot 6",
                                             "host: EnableLogging"}));
  EXPECT_EQ(LinesStartingWith(run.output, "host: NotifySheetWindow").size(), 1u);
  EXPECT_EQ(LinesStartingWith(run.output, "host: logging flag"), (std::vector<std::string>{"host: logging flag 1"}));
  // ShowNavigationBar goes from 1 to 0 although the module wrote 1 to its byte, because the field
  // is kept negated. The saved file holds the raw byte, hence the 1 expected at 0x146C.
  EXPECT_EQ(LinesStartingWith(run.output, "changed: "),
            (std::vector<std::string>{
                "changed: EnhancedSyntaxColoring 1 -> 0",
                "changed: EditorFontName \"Courier New\" -> \"Lucida Console\"",
                "changed: ShowNavigationBar 1 -> 0",
                "changed: ColumnIndicatorColumn 80 -> 120",
            }));
  std::string saved = ReadFile(settings_);
  ASSERT_EQ(saved.size(), sizeof(HostSettingsBlock));
  EXPECT_EQ(saved[0x28], 0);
  EXPECT_EQ(saved[0x146C], 1);
  EXPECT_EQ(saved[0x74], 1) << "HidePages";
}

TEST_F(HostProgram, SnapshotsEveryPageClosesWithCancelAndKeepsTheBlockForTheNextRun) {
  HostRun first = Open();
  ASSERT_EQ(first.exit_code, 0) << first.output;
  EXPECT_EQ(LinesStartingWith(first.output, "snapshot: "),
            (std::vector<std::string>{"snapshot: " + shots_ + "/01-First_Page.png",
                                      "snapshot: " + shots_ + "/02-C_C_Second.png"}));
  for (const char* f : {"/01-First_Page.png", "/02-C_C_Second.png"}) {
    std::string png = ReadFile(shots_ + f);
    ASSERT_GT(png.size(), 8u) << f;
    EXPECT_EQ(png.substr(1, 3), "PNG") << f;
  }
  EXPECT_NE(first.output.find("module: sheet closed with 0"), std::string::npos) << "closed with Cancel";
  // The next run starts from the saved block: the module's toggle goes back.
  HostRun second = Open();
  ASSERT_EQ(second.exit_code, 0) << second.output;
  // SetUp does not run between the two runs, so the saved block is still there. The module writes
  // the same font, column and bar as before, which leaves the toggle as the change to report.
  std::vector<std::string> changes = LinesStartingWith(second.output, "changed: ");
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes[0], "changed: EnhancedSyntaxColoring 0 -> 1");
}

// The exit code is 0 for help, 2 for a bad command line and 1 when the module or the settings
// cannot be loaded.
TEST_F(HostProgram, HelpBadOptionsAndMissingModules) {
  HostRun help = RunHostProgram({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.output.rfind("usage: ardentix_host", 0), 0u) << help.output;
  HostRun bad = RunHostProgram({"--bogus"});
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_NE(bad.output.find("unknown option --bogus"), std::string::npos);
  HostRun missing = Open({"--module", "NoSuchModule.dll"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.output.find("cannot load NoSuchModule.dll"), std::string::npos) << missing.output;
  // A settings file that is not a block is refused before the module runs.
  std::ofstream(settings_, std::ios::binary) << "not a block";
  HostRun broken = Open();
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_EQ(broken.output.find("module: "), std::string::npos);
}

}  // namespace
