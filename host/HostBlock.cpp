// The stand-in host's settings block: defaults, file, field names and changes.
#include "host/HostBlock.h"

#include <stdio.h>
#include <string.h>

#include <fstream>
#include <iterator>

namespace {

// Treats the settings block as raw bytes described by a table of names, offsets and kinds.
// MakeFields builds that table once, HostFields shares it, and FieldValue, SetValue and
// ChangedFields reach the block through it. Negated kinds are flipped on both reading and writing,
// so callers deal only in the option's own sense. SetDefaults fills a new block, while LoadBlock
// and SaveBlock move the whole image between memory and a file without looking at single fields.
std::vector<HostField> MakeFields() {
  // The order of rows is the order in which changes are reported. Each offset must match the
  // module's layout and each kind must match the stored width, because reads, writes and the
  // marking of named bytes all rely on them.
  std::vector<HostField> fields = {
      {"ClassColor", 0x5EC, HostField::Color},
      {"VariableColor", 0x644, HostField::Color},
      {"MacroColor", 0x618, HostField::Color},
      {"MethodColor", 0x670, HostField::Color},
      {"EnhancedSyntaxColoring", 0x28, HostField::Byte},
      {"ColorInTextEditors", 0x157E, HostField::Byte},
      {"ColorInObjectBrowser", 0x157F, HostField::Byte},
      {"ColorInTooltips", 0x1580, HostField::Byte},
      {"ColorInViews", 0x1581, HostField::Byte},
      {"ColorInListboxes", 0x1582, HostField::Byte},
      {"ColorInNavigationBar", 0x1583, HostField::Byte},
      {"BoldLocalSymbols", 0x1584, HostField::Byte},
      {"ItalicStableSymbols", 0x1585, HostField::Byte},
      {"EditorFontName", 0x7E, HostField::WideText},
      {"ShowNavigationBar", 0x146C, HostField::ByteNegated},
      {"ShowColumnIndicator", 0x23, HostField::Byte},
      {"ShowPasteMenu", 0x2C, HostField::Byte},
      {"SurroundSelection", 0x1464, HostField::Int32},
      {"DoubleKeyRepeatRate", 0x1C, HostField::Byte},
      {"OldContextMenuOnShiftRightClick", 0x12, HostField::Byte},
      {"NavigationBarAtTop", 0x0, HostField::Byte},
      {"SortMethodsByOccurrence", 0x30, HostField::Int32Negated},
      {"ColumnIndicatorColor", 0x510, HostField::Color},
      {"ColumnIndicatorColumn", 0x34, HostField::Int32},
      {"PasteMenuItemCount", 0x68, HostField::Int32},
      {"OldContextMenuInMargin", 0x22, HostField::Byte},
      {"ClickActions", 0x1BF0, HostField::Int32},
      {"AutoQuickInfoTooltips", 0x16B2, HostField::Byte},
      {"AutoCheckNewVersion", 0x16B8, HostField::Byte},
      {"AutoCheckBetaVersion", 0x16B9, HostField::Byte},
      {"DebuggerIntegration", 0x1E6A, HostField::Byte},
      {"StepFilterInSolutionDirectory", 0x1E6B, HostField::ByteNegated},
      {"HighlightReferencesColor1", 0x7A8, HostField::Color},
      {"HighlightReferencesColor2", 0x77C, HostField::Color},
      {"HighlightReferences", 0x16A1, HostField::Byte},
      {"ShowRefactoringIconOnHover", 0x16B0, HostField::Byte},
      {"ShowSuggestedRefactoringIcon", 0x1BFC, HostField::Byte},
      {"IncludeDefaultParameterValues", 0x1E69, HostField::Byte},
      {"UseOverrideKeyword", 0x2B, HostField::Byte},
      {"RefactoringSuggestionsInListboxes", 0x16CA, HostField::Byte},
      {"ProjectNodesInFindReferences", 0x17D7, HostField::Byte},
      {"ProjectNodesInRename", 0x17D8, HostField::Byte},
      {"HighlightReferencesUnderCursor", 0x1BEC, HostField::Byte},
      {"HighlightMatchingWordsInComments", 0x1C38, HostField::Byte},
      {"IncludeStyle", 0x280, HostField::Int32},
      {"AutoListMembers", 0x24, HostField::Byte},
      {"AutoTypeInfo", 0xE, HostField::Byte},
      {"CodeComments", 0x26, HostField::Byte},
      {"AutoParameterInfo", 0x25, HostField::Byte},
      {"PrintInColor", 0x2A, HostField::Byte},
      {"CopyRtfToClipboard", 0x29, HostField::Byte},
      {"BypassListsAfterF1", 0x4, HostField::Byte},
      {"SaveUnnamedBookmarks", 0x11, HostField::Byte},
      {"ListboxesEnabled", 0x1C34, HostField::ByteNegated},
      {"ManagedListboxesDisabled", 0x1D47, HostField::Byte},
      {"SuggestionsInListboxes", 0x5, HostField::Byte},
      {"PassThroughNumber", 0x1588, HostField::Int32},
      {"CommitWithTab", 0x157B, HostField::Byte},
      {"CommitWithEnter", 0x157C, HostField::Byte},
      {"CommitWithAdditionalCharacters", 0x157D, HostField::Byte},
      {"CommitWithInvalidCharacter", 0x146D, HostField::Byte},
      {"SuggestionBitsOfCode", 0x15, HostField::Byte},
      {"SnippetsInListboxes", 0x1D, HostField::Byte},
      {"PassThroughFlag", 0x8, HostField::Byte},
      {"ListNonInheritedFirst", 0x158C, HostField::Byte},
      {"BoldNonInherited", 0x157A, HostField::Byte},
      {"ShrinkListboxes", 0x1579, HostField::Byte},
      {"FilteringToolbarOnHover", 0x1598, HostField::Byte},
      {"AllowAcronyms", 0x1599, HostField::Byte},
      {"PreferAcronyms", 0x159A, HostField::Byte},
      {"ClosingBracePlacement", 0x16A4, HostField::Int32},
      {"SpellingErrorColor", 0x4B8, HostField::Color},
      {"MistypedSymbolColor", 0x4BC, HostField::Color},
      {"MatchingBraceColor", 0x594, HostField::Color},
      {"MismatchedBraceColor", 0x5C0, HostField::Color},
      {"RepairCase", 0x3, HostField::Byte},
      {"UnderlineSpellingErrors", 0x1460, HostField::Int32},
      {"UnderlineMistypedSymbols", 0x1F, HostField::Byte},
      {"HighlightMatchingBraces", 0x1, HostField::Byte},
      {"HighlightMismatchedBraces", 0x21, HostField::Byte},
      {"InsertClosingBraces", 0x2, HostField::Byte},
      {"SpacesBeforeParentheses", 0x3C, HostField::Int32},
      {"HighlightCurrentLine", 0x16B3, HostField::Byte},
      {"CurrentLineStyle", 0x16B4, HostField::Int32},
      {"CurrentLineMode", 0x16BC, HostField::Int32},
      {"HighlightFindResults", 0x17D6, HostField::Byte},
      {"MarkContentWithIcons", 0x1BE9, HostField::Byte},
      {"HighlightSolutionPathsInOutput", 0x1C14, HostField::Byte},
      {"FormatDoxygenComments", 0x1C15, HostField::Byte},
      {"ExtendMultiLineComments", 0x1C04, HostField::Byte},
      {"ConvertDotToArrow", 0x18, HostField::Byte},
      {"ConvertDotIfArrowOverloaded", 0x1BF4, HostField::Byte},
      {"FormatAfterPaste", 0xB, HostField::Byte},
      {"InsertUnderscoreAfterM", 0x1E, HostField::Byte},
      {"PassThroughText", 0x390, HostField::Text},
      {"ContentFromDefaultIntellisense", 0x1578, HostField::Byte},
      {"CommentsFromSource", 0x158E, HostField::Byte},
      {"ContextTooltips", 0x1C37, HostField::Byte},
      {"ExtensionsToIgnore", 0x159C, HostField::Text},
      {"ExtensionlessFilesAsHeaders", 0x16B1, HostField::Byte},
      {"ParseDirectoryIfSolutionEmpty", 0x17D5, HostField::Byte},
      {"ParseDirectoryIfSolutionNotEmpty", 0x17D4, HostField::Byte},
      {"RestrictGotoToActiveProject", 0x1C2F, HostField::Byte},
      {"EnumerateReferencesThoroughly", 0x1D44, HostField::Byte},
      {"KeepSymbolsInMemory", 0x13, HostField::Byte},
      {"WatchModifiedFiles", 0x14, HostField::Byte},
      {"ParseAllFilesOnOpen", 0x1468, HostField::Int32Negated},
      {"AutoRecovery", 0xC, HostField::Byte},
      {"OptimizeRemoteDesktop", 0x1BED, HostField::Byte},
      {"FilterManagedCompletionLists", 0x1BFB, HostField::Byte},
      {"SmartSuggestions", 0x1C0F, HostField::Byte},
      {"MaintainImplementationOrder", 0x1E7C, HostField::Byte},
      {"LinesBetweenImplementations", 0x1E78, HostField::Int32},
      {"SpaceInLineComments", 0x16C0, HostField::ByteNegated},
      {"OpenBraceOnNewLine", 0x1E84, HostField::Byte},
      {"HidePages", offsetof(HostSettingsBlock, HidePages), HostField::Int32},
      {"Platform", offsetof(HostSettingsBlock, Platform), HostField::Text},
      {"HostWindow", offsetof(HostSettingsBlock, HostWindow), HostField::Int32},
      {"DataKey", offsetof(HostSettingsBlock, DataKey), HostField::Text},
      {"HostColoring", offsetof(HostSettingsBlock, HostColoring), HostField::Byte},
  };
  // HostField keeps only a pointer to its name, so the names are literals in static storage rather
  // than strings built in the loop. The row number is the index in the colour table, and the two
  // columns are foreground and background.
  static const char* const kEntryNames[18][2] = {
      {"ColorTable[0].Foreground", "ColorTable[0].Background"},
      {"ColorTable[1].Foreground", "ColorTable[1].Background"},
      {"ColorTable[2].Foreground", "ColorTable[2].Background"},
      {"ColorTable[3].Foreground", "DefaultBackground"},  // the editor's background
      {"ColorTable[4].Foreground", "ColorTable[4].Background"},
      {"ColorTable[5].Foreground", "ColorTable[5].Background"},
      {"ColorTable[6].Foreground", "ColorTable[6].Background"},
      {"ColorTable[7].Foreground", "ColorTable[7].Background"},
      {"ColorTable[8].Foreground", "ColorTable[8].Background"},
      {"ColorTable[9].Foreground", "ColorTable[9].Background"},
      {"ColorTable[10].Foreground", "ColorTable[10].Background"},
      {"ColorTable[11].Foreground", "ColorTable[11].Background"},
      {"ColorTable[12].Foreground", "ColorTable[12].Background"},
      {"ColorTable[13].Foreground", "ColorTable[13].Background"},
      {"ColorTable[14].Foreground", "ColorTable[14].Background"},
      {"ColorTable[15].Foreground", "ColorTable[15].Background"},
      {"ColorTable[16].Foreground", "ColorTable[16].Background"},
      {"ColorTable[17].Foreground", "ColorTable[17].Background"},
  };
  // Several colour options are entries of the colour table: those keep their option's name.
  auto named = [&](size_t offset) {
    for (const HostField& f : fields)
      if (f.Offset == offset) return true;
    return false;
  };
  // The count must agree with both ColorTable and kEntryNames. A colour whose offset already has
  // an option name is not added again; otherwise one change would be reported twice.
  for (size_t i = 0; i < 18; ++i) {
    size_t entry = offsetof(HostSettingsBlock, ColorTable) + i * sizeof(HostColorEntry);
    size_t fg = entry + offsetof(HostColorEntry, Foreground), bg = entry + offsetof(HostColorEntry, Background);
    if (!named(fg)) fields.push_back({kEntryNames[i][0], fg, HostField::Color});
    if (!named(bg)) fields.push_back({kEntryNames[i][1], bg, HostField::Color});
  }
  return fields;
}

// Bytes a field occupies, used to mark them as named. The widths must cover what FieldValue reads:
// 255 two-byte units make 510 bytes for wide text, and plain text takes 260. The default branch
// serves both 32-bit integer kinds and colours.
size_t Width(const HostField& f) {
  switch (f.Type) {
    case HostField::Byte:
    case HostField::ByteNegated: return 1;
    case HostField::WideText: return 2 * 255;
    case HostField::Text: return 260;
    default: return 4;
  }
}

// Copies the bytes instead of casting the pointer, so the read depends on neither alignment nor
// aliasing rules. The byte order is that of the machine.
INT32 Load32(const BYTE* p) {
  INT32 v;
  memcpy(&v, p, sizeof v);
  return v;
}

// The counterpart of Load32; it overwrites exactly four bytes.
void Store32(BYTE* p, INT32 v) { memcpy(p, &v, sizeof v); }

// A zero-terminated text of `capacity` units of `unit` bytes, quoted, printable ASCII as it is
// and every other unit escaped.
std::string Quoted(const BYTE* p, size_t unit, size_t capacity) {
  std::string out = "\"";
  // The last unit is never read, so a field without a terminator still ends the loop: 260 bytes
  // give at most 259 characters.
  for (size_t i = 0; i + 1 < capacity; ++i) {
    unsigned c = p[i * unit];
    // Wide units are stored low byte first; bytes E9 00 become 0x00E9.
    if (unit == 2) c |= static_cast<unsigned>(p[i * unit + 1]) << 8;
    if (!c) break;
    // The quote and the backslash are escaped too, so neither can be mistaken for the closing
    // quote or for an escape in the report.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      snprintf(buf, sizeof buf, unit == 2 ? "\\u%04X" : "\\x%02X", c);
      out += buf;
    }
  }
  return out + "\"";
}

// Defaults in the options' own sense; every other option starts at 0.
struct Default {
  // Must equal a name in the field table exactly; SetDefaults passes over a name it cannot find.
  const char* Name;
  INT32 Value;
};
// Values are written as the person would see them, not as they are stored: ShowNavigationBar is 1
// here but becomes a zero byte. An option missing from this list stays off, so
// StepFilterInSolutionDirectory, which is negated and has no row, ends up as a byte of 1. Colours
// are 0x00BBGGRR, which is why blue is 0x00FF0000.
const Default kDefaults[] = {
    {"ClassColor", 0x00FF0000},  // blue
    {"VariableColor", 0x00800000},  // navy
    {"MacroColor", 0x00800080},  // purple
    {"MethodColor", 0x002A2AA5},  // brown
    {"EnhancedSyntaxColoring", 1},
    {"ColorInTextEditors", 1},
    {"ColorInTooltips", 1},
    {"ColorInListboxes", 1},
    {"ShowNavigationBar", 1},
    {"NavigationBarAtTop", 1},
    {"ShowPasteMenu", 1},
    {"SurroundSelection", 1},
    {"SortMethodsByOccurrence", 1},
    {"ColumnIndicatorColor", 0x00C0C0C0},
    {"ColumnIndicatorColumn", 80},
    {"PasteMenuItemCount", 10},
    {"ClickActions", 0x001},  // Ctrl+Left-Click: Goto
    {"AutoQuickInfoTooltips", 1},
    {"AutoCheckNewVersion", 1},
    {"DebuggerIntegration", 1},
    {"HighlightReferencesColor1", 0x0080FFFF},
    {"HighlightReferencesColor2", 0x00C0FFC0},
    {"HighlightReferences", 1},
    {"ShowRefactoringIconOnHover", 1},
    {"ShowSuggestedRefactoringIcon", 1},
    {"UseOverrideKeyword", 1},
    {"RefactoringSuggestionsInListboxes", 1},
    {"HighlightReferencesUnderCursor", 1},
    {"HighlightMatchingWordsInComments", 1},
    {"AutoListMembers", 1},
    {"AutoTypeInfo", 1},
    {"CodeComments", 1},
    {"AutoParameterInfo", 1},
    {"PrintInColor", 1},
    {"ListboxesEnabled", 1},
    {"SuggestionsInListboxes", 1},
    {"CommitWithTab", 1},
    {"CommitWithEnter", 1},
    {"CommitWithAdditionalCharacters", 1},
    {"CommitWithInvalidCharacter", 1},
    {"SuggestionBitsOfCode", 1},
    {"SnippetsInListboxes", 1},
    {"BoldNonInherited", 1},
    {"ShrinkListboxes", 1},
    {"FilteringToolbarOnHover", 1},
    {"AllowAcronyms", 1},
    {"ClosingBracePlacement", 2},
    {"SpellingErrorColor", 0x000000FF},  // red
    {"MistypedSymbolColor", 0x000080FF},  // orange
    {"MatchingBraceColor", 0x00FFC080},
    {"MismatchedBraceColor", 0x008080FF},
    {"RepairCase", 1},
    {"UnderlineSpellingErrors", 1},
    {"UnderlineMistypedSymbols", 1},
    {"HighlightMatchingBraces", 1},
    {"HighlightMismatchedBraces", 1},
    {"InsertClosingBraces", 1},
    {"HighlightCurrentLine", 1},
    {"CurrentLineStyle", 1},
    {"CurrentLineMode", 0x2100},
    {"HighlightFindResults", 1},
    {"MarkContentWithIcons", 1},
    {"HighlightSolutionPathsInOutput", 1},
    {"FormatDoxygenComments", 1},
    {"ExtendMultiLineComments", 1},
    {"ConvertDotToArrow", 1},
    {"FormatAfterPaste", 1},
    {"CommentsFromSource", 1},
    {"ContextTooltips", 1},
    {"ExtensionlessFilesAsHeaders", 1},
    {"RestrictGotoToActiveProject", 1},
    {"EnumerateReferencesThoroughly", 1},
    {"KeepSymbolsInMemory", 1},
    {"ParseAllFilesOnOpen", 1},
    {"AutoRecovery", 1},
    {"OptimizeRemoteDesktop", 1},
    {"SmartSuggestions", 1},
    {"MaintainImplementationOrder", 1},
    {"LinesBetweenImplementations", 1},
    {"SpaceInLineComments", 1},
};

// Returns a pointer into the static table, valid for the rest of the program, or null for an
// unknown name. The comparison is case-sensitive.
const HostField* Find(const char* name) {
  for (const HostField& f : HostFields())
    if (strcmp(f.Name, name) == 0) return &f;
  return nullptr;
}

// Sets a field to a value in its option's sense.
void SetValue(HostSettingsBlock* block, const HostField& f, INT32 value) {
  BYTE* p = reinterpret_cast<BYTE*>(block) + f.Offset;
  switch (f.Type) {
    // Any nonzero value is stored as 1, and the negated kinds store 1 for zero and 0 for
    // everything else.
    case HostField::Byte: *p = value != 0; break;
    case HostField::ByteNegated: *p = value == 0; break;
    case HostField::Int32Negated: Store32(p, value == 0); break;
    // Serves plain integers and colours. A text field must not come here, since only its first
    // four bytes would be replaced by a number.
    default: Store32(p, value); break;
  }
}

// The field must have room for 260 bytes. Text beyond 259 bytes is cut, so 300 characters keep
// their first 259. Clearing the field first supplies the terminator and removes remains of a
// longer old text, which would otherwise be saved with the block.
void SetText(char* field, const std::string& text) {
  size_t n = text.size() < 259 ? text.size() : 259;
  memset(field, 0, 260);
  memcpy(field, text.data(), n);
}

}  // namespace

// Built on the first call and not changed afterwards, so pointers and references to its elements
// stay valid.
const std::vector<HostField>& HostFields() {
  static const std::vector<HostField> fields = MakeFields();
  return fields;
}

// Gives the text that ChangedFields compares and prints. The field must come from the table,
// because its offset is used without a range check.
std::string FieldValue(const HostSettingsBlock& block, const HostField& f) {
  const BYTE* p = reinterpret_cast<const BYTE*>(&block) + f.Offset;
  char buf[32];
  switch (f.Type) {
    // A plain byte is shown as stored, so 2 reads "2", while a negated field reduces to "1" for
    // zero and "0" for anything else.
    case HostField::Byte: return std::to_string(*p);
    case HostField::ByteNegated: return *p == 0 ? "1" : "0";
    case HostField::Int32: return std::to_string(Load32(p));
    case HostField::Int32Negated: return Load32(p) == 0 ? "1" : "0";
    case HostField::Color: snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(Load32(p))); return buf;
    case HostField::WideText: return Quoted(p, sizeof(WCHAR), 255);
    case HostField::Text: return Quoted(p, 1, 260);
  }
  return {};
}

// Works in two passes. The first compares named fields by their reported text, so a difference
// that does not show there, such as bytes behind a text's terminator, is not listed. The second
// walks the bytes no field covers and gathers neighbouring differences into ranges. Equal blocks
// give an empty list.
std::vector<FieldChange> ChangedFields(const HostSettingsBlock& before, const HostSettingsBlock& after) {
  const BYTE* a = reinterpret_cast<const BYTE*>(&before);
  const BYTE* b = reinterpret_cast<const BYTE*>(&after);
  std::vector<bool> named(sizeof(HostSettingsBlock), false);
  std::vector<FieldChange> out;
  for (const HostField& f : HostFields()) {
    // Marked whether or not the field changed, so that the second pass leaves all its bytes alone.
    // Offset plus width must stay within the block, which is the size of this vector.
    for (size_t i = 0; i < Width(f); ++i) named[f.Offset + i] = true;
    std::string was = FieldValue(before, f), now = FieldValue(after, f);
    if (was != now) out.push_back({f.Name, was, now});
  }
  // The header has no increment because the body moves on by one byte or past a whole range.
  for (size_t i = 0; i < sizeof(HostSettingsBlock);) {
    if (named[i] || a[i] == b[i]) {
      ++i;
      continue;
    }
    // The range grows while the next byte is both unnamed and different. If unnamed bytes 0x40,
    // 0x41 and 0x43 differ, the results are 0x40-0x41 and 0x43-0x43, since the equal byte 0x42
    // splits them.
    size_t end = i;
    while (end + 1 < sizeof(HostSettingsBlock) && !named[end + 1] && a[end + 1] != b[end + 1]) ++end;
    char name[40];
    snprintf(name, sizeof name, "bytes 0x%zX-0x%zX", i, end);
    std::string was, now;
    // Two hex digits per byte in memory order, so a range of two bytes that went from 00 01 to FF
    // 01 would not occur: its second byte is equal and ends the range.
    for (size_t k = i; k <= end; ++k) {
      char hex[4];
      snprintf(hex, sizeof hex, "%02X", a[k]);
      was += hex;
      snprintf(hex, sizeof hex, "%02X", b[k]);
      now += hex;
    }
    out.push_back({name, was, now});
    i = end + 1;
  }
  return out;
}

// The steps build on each other. Clearing comes first, then the whole colour table, then the
// negated options are switched off, and only then are the listed defaults applied.
// ListboxesEnabled thus goes from 0 to a stored 1 and back to 0, which means enabled. Running the
// negated loop after the list would switch such options off again.
void SetDefaults(HostSettingsBlock* block, const std::string& dataKey) {
  memset(block, 0, sizeof *block);
  // Black on white for every entry; the named colours that lie in the table are replaced by the
  // list further down.
  for (HostColorEntry& e : block->ColorTable) {
    e.Foreground = 0x00000000;
    e.Background = 0x00FFFFFF;
  }
  // An option that starts off is a set byte in a negated field.
  for (const HostField& f : HostFields())
    if (f.Type == HostField::ByteNegated || f.Type == HostField::Int32Negated) SetValue(block, f, 0);
  for (const Default& d : kDefaults)
    if (const HostField* f = Find(d.Name)) SetValue(block, *f, d.Value);
  // The array includes its terminator, so 12 units or 24 bytes are copied.
  const char16_t font[] = u"Courier New";
  // Find is used without a null test here and for the ignored extensions, so these two names must
  // stay in the field table.
  memcpy(reinterpret_cast<BYTE*>(block) + Find("EditorFontName")->Offset, font, sizeof font);
  SetText(reinterpret_cast<char*>(block) + Find("ExtensionsToIgnore")->Offset, ".tlh;.tli;");
  SetText(block->Platform, "Win32");
  SetText(block->DataKey, dataKey);
}

// Accepts only a file of exactly the block's size. On failure it fills in the error and leaves the
// block untouched.
bool LoadBlock(const std::string& path, HostSettingsBlock* block, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  // The parentheses around the first iterator keep the line from being read as a function
  // declaration.
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() != sizeof *block) {
    *error = path + " holds " + std::to_string(data.size()) + " bytes, not the " + std::to_string(sizeof *block) +
             " of a settings block";
    return false;
  }
  // The image is taken as it is, so a text field may arrive without a terminator; readers such as
  // Quoted therefore limit their own length.
  memcpy(block, data.data(), sizeof *block);
  return true;
}

// The new image goes to a neighbouring file first, so a failed write leaves the old settings in
// place. Having it in the same folder lets rename replace the target without a copy across file
// systems.
bool SaveBlock(const std::string& path, const HostSettingsBlock& block, std::string* error) {
  std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&block), sizeof block);
    // Stream errors persist, so this one test also catches a failed open or write, and the flush
    // brings out errors held back by buffering.
    if (!out.flush()) {
      *error = "cannot write " + temp;
      return false;
    }
  }
  // Runs after the inner scope has closed the stream, so the complete file is what gets the final
  // name.
  if (rename(temp.c_str(), path.c_str()) != 0) {
    *error = "cannot replace " + path;
    remove(temp.c_str());
    return false;
  }
  return true;
}
