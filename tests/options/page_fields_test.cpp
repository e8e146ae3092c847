// The boxes of the Performance, General, Code Generation, C/C++ 6.0, Debugger, Projects and
// Files and Startup pages reach their host fields, negated ones included; Enter on the pages
// that apply with it ends the sheet with the edit.
#include <cstring>

#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

using PageFields = OptionsTest;

// Each row clicks one box, presses OK and expects that field, and no other, to change. The offset
// is where the value is read, and the name is what the block's comparison must report, so the two
// check each other. The version column picks a host version for the row: four of the boxes are
// tried with version 4, the others with 10.
TEST_F(PageFields, EachBoxReachesItsHostField) {
  struct Case {
    INT32 version;
    const char* page;
    UINT control;
    size_t offset;
    const char* field;
  } cases[] = {
      {10, "Performance", IDC_WATCH_MODIFIED_FILES, 0x14, "WatchModifiedFiles"},
      {10, "Performance", IDC_PARSE_ALL_FILES_ON_OPEN, 0x1468, "ParseAllFilesOnOpen"},  // int32, negated
      {10, "Performance", IDC_AUTO_RECOVERY, 0xC, "AutoRecovery"},
      {4, "Performance", IDC_OPTIMIZE_REMOTE_DESKTOP, 0x1BED, "OptimizeRemoteDesktop"},
      {4, "Performance", IDC_KEEP_SYMBOLS_IN_MEMORY, 0x13, "KeepSymbolsInMemory"},
      {10, "General", IDC_SURROUND_SELECTION, 0x1464, "SurroundSelection"},  // int32
      {10, "General", IDC_DOUBLE_KEY_REPEAT_RATE, 0x1C, "DoubleKeyRepeatRate"},
      {10, "General", IDC_SHOW_PASTE_MENU, 0x2C, "ShowPasteMenu"},
      {4, "General", IDC_OLD_CONTEXT_MENU_ON_SHIFT_RIGHT_CLICK, 0x12, "OldContextMenuOnShiftRightClick"},
      {4, "General", IDC_OLD_CONTEXT_MENU_IN_MARGIN, 0x22, "OldContextMenuInMargin"},
      {10, "Code Generation", IDC_MAINTAIN_IMPLEMENTATION_ORDER, 0x1E7C, "MaintainImplementationOrder"},
      {10, "Code Generation", IDC_SPACE_IN_LINE_COMMENTS, 0x16C0, "SpaceInLineComments"},  // negated
      {10, "Code Generation", IDC_INCLUDE_DEFAULT_PARAMETER_VALUES, 0x1E69, "IncludeDefaultParameterValues"},
      {10, "Code Generation", IDC_USE_OVERRIDE_KEYWORD, 0x2B, "UseOverrideKeyword"},
      {10, "Code Generation", IDC_OPEN_BRACE_ON_NEW_LINE, 0x1E84, "OpenBraceOnNewLine"},
      {10, "C/C++ 6.0", IDC_AUTO_LIST_MEMBERS, 0x24, "AutoListMembers"},
      {10, "C/C++ 6.0", IDC_AUTO_TYPE_INFO, 0xE, "AutoTypeInfo"},
      {10, "C/C++ 6.0", IDC_CODE_COMMENTS, 0x26, "CodeComments"},
      {10, "C/C++ 6.0", IDC_AUTO_PARAMETER_INFO, 0x25, "AutoParameterInfo"},
      {10, "C/C++ 6.0", IDC_PRINT_IN_COLOR, 0x2A, "PrintInColor"},
      {10, "C/C++ 6.0", IDC_COPY_RTF_TO_CLIPBOARD, 0x29, "CopyRtfToClipboard"},
      {10, "C/C++ 6.0", IDC_BYPASS_LISTS_AFTER_F1, 0x4, "BypassListsAfterF1"},
      {10, "C/C++ 6.0", IDC_SAVE_UNNAMED_BOOKMARKS, 0x11, "SaveUnnamedBookmarks"},
      {10, "Debugger", IDC_DEBUGGER_INTEGRATION, 0x1E6A, "DebuggerIntegration"},
      {10, "Debugger", IDC_STEP_FILTER_IN_SOLUTION_DIRECTORY, 0x1E6B, "StepFilterInSolutionDirectory"},  // negated
      {10, "Projects and Files", IDC_EXTENSIONLESS_FILES_AS_HEADERS, 0x16B1, "ExtensionlessFilesAsHeaders"},
      {10, "Projects and Files", IDC_RESTRICT_GOTO_TO_ACTIVE_PROJECT, 0x1C2F, "RestrictGotoToActiveProject"},
      {10, "Projects and Files", IDC_PARSE_DIRECTORY_IF_SOLUTION_EMPTY, 0x17D5, "ParseDirectoryIfSolutionEmpty"},
      {10, "Projects and Files", IDC_PARSE_DIRECTORY_IF_SOLUTION_NOT_EMPTY, 0x17D4, "ParseDirectoryIfSolutionNotEmpty"},
      {10, "Projects and Files", IDC_ENUMERATE_REFERENCES_THOROUGHLY, 0x1D44, "EnumerateReferencesThoroughly"},
      {10, "Startup", IDC_AUTO_CHECK_NEW_VERSION, 0x16B8, "AutoCheckNewVersion"},
      {10, "Startup", IDC_AUTO_CHECK_BETA_VERSION, 0x16B9, "AutoCheckBetaVersion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    params.HostVersion = c.version;
    // This is set before the copy is taken, so it does not show up as a change. In the
    // AutoCheckNewVersion row it also fixes the old value, and the click takes it from 1 to 0.
    SetHostByte(0x16B8, 1);  // AutoCheckNewVersion on, so that the beta box is enabled
    const HostSettingsBlock before = *block;
    // The two int32 fields are read whole; a byte read would look at only a quarter of the value.
    const bool wide = c.offset == 0x1468 || c.offset == 0x1464;
    const INT32 old = wide ? Host32(c.offset) : HostByte(c.offset);
    Run({ShowPage(c.page), Click(c.control), PressOK()});
    // A click flips the stored value whether or not the field is negated. A negated field at 0
    // shows as ticked, the click unticks it and OK stores 1, so one expectation fits both kinds.
    EXPECT_EQ(wide ? Host32(c.offset) : HostByte(c.offset), old ? 0 : 1);
    const std::vector<std::string> changes = ChangesSince(before);
    // A box tied to two fields, or to none, fails here. The assertion ends the whole test, so the
    // rows after it do not run.
    ASSERT_EQ(changes.size(), 1u);
    // A change reads "Name: old -> new", so only its start is compared with the field's name.
    EXPECT_EQ(changes[0].substr(0, std::strlen(c.field)), c.field) << changes[0];
    // The block is put back so that each row starts from the same values, whatever the row before
    // it changed.
    std::memcpy(block.get(), &before, sizeof before);
  }
}

// The click leaves the focus on a check box, and Enter then works as OK. No step presses OK, and
// Run fails if the sheet stays open, so the test needs both the closing and the saved edit.
TEST_F(PageFields, EnterEndsTheSheetWithThePagesEdit) {
  struct Case {
    const char* page;
    UINT control;
    const char* change;
  } cases[] = {
      {"Performance", IDC_AUTO_RECOVERY, "AutoRecovery: 1 -> 0"},
      {"Code Generation", IDC_USE_OVERRIDE_KEYWORD, "UseOverrideKeyword: 1 -> 0"},
      {"Debugger", IDC_DEBUGGER_INTEGRATION, "DebuggerIntegration: 1 -> 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const HostSettingsBlock before = *block;
    Run({ShowPage(c.page), Click(c.control), PressKey(VK_RETURN)});
    // The full text is compared, so the default of 1 is checked along with the new 0, and a second
    // changed field would fail the test too.
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>{c.change});
    std::memcpy(block.get(), &before, sizeof before);
  }
}

}  // namespace
}  // namespace opttest
