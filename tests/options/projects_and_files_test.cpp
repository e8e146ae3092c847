// The "Projects and Files" page: the boxes each host gets and the extension list's bound.
#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

using ProjectsAndFilesPage = OptionsTest;

// Offset of the extension list in the host's block; the field is 260 bytes with its terminator.
constexpr size_t kExtensions = 0x159C;

// Variant 1 gets neither group, whether the version is 1 or 10. In variant 0, version 1 gets the
// directory boxes only and version 2 gets the reference box as well.
TEST_F(ProjectsAndFilesPage, HostsGateTheDirectoryAndReferenceBoxes) {
  struct Case {
    INT32 version, variant;
    bool directory, references;
  } cases[] = {{10, 1, false, false}, {1, 1, false, false}, {1, 0, true, false}, {2, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " variant " << c.variant);
    params.HostVersion = c.version;
    params.HostVariant = c.variant;
    // The stored values differ, 1 and 0, so a hidden box that saved a fixed state would alter one
    // of them.
    SetHostByte(0x17D5, 1);  // ParseDirectoryIfSolutionEmpty
    SetHostByte(0x1D44, 0);  // EnumerateReferencesThoroughly
    Run({ShowPage("Projects and Files"), Look([&] {
           for (UINT id :
                {IDC_EXTENSIONLESS_FILES_AS_HEADERS, IDC_EXTENSIONS_TO_IGNORE, IDC_RESTRICT_GOTO_TO_ACTIVE_PROJECT})
             EXPECT_TRUE(IsVisible(id)) << id;
           const UINT directory[] = {IDC_PARSE_DIRECTORY_IF_SOLUTION_EMPTY, IDC_PARSE_DIRECTORY_IF_SOLUTION_NOT_EMPTY,
                                     IDC_UNNAMED};
           for (UINT id : directory) {
             EXPECT_EQ(IsVisible(id), c.directory) << id;
             EXPECT_EQ(IsEnabled(id), c.directory) << id;
           }
           EXPECT_EQ(IsVisible(IDC_ENUMERATE_REFERENCES_THOROUGHLY), c.references);
         }),
         Click(IDC_EXTENSIONLESS_FILES_AS_HEADERS), PressOK()});
    // The click on a box all hosts have gives OK a change to save; the bytes behind the other
    // boxes must survive it.
    EXPECT_EQ(HostByte(0x17D5), 1);
    EXPECT_EQ(HostByte(0x1D44), 0);
  }
}

TEST_F(ProjectsAndFilesPage, TheExtensionListIsCutToItsField) {
  std::string typed;
  for (int i = 0; i < 75; ++i) typed += "cxxh";  // 300 characters
  Run({ShowPage("Projects and Files"), TypeText(IDC_EXTENSIONS_TO_IGNORE, typed.c_str()), PressOK()});
  // A full field might lack its terminator, so strnlen stops the reading at 260 bytes. Of the 300
  // characters typed, 259 remain beside the terminating zero.
  const char* stored = reinterpret_cast<const char*>(block.get()) + kExtensions;
  EXPECT_EQ(std::string(stored, strnlen(stored, 260)), typed.substr(0, 259));
}

}  // namespace
}  // namespace opttest
