// The statements of a resource script and the binary layouts Windows reads them in.
#include <array>
#include <map>
#include <optional>

#include "binary.h"
#include "rc.h"
#include "user/dialog_template.h"

namespace rc {
namespace {

using plat::user::dlg::NameOrOrdinal;
using Control = plat::user::dlg::TemplateItem;

// The value LANGUAGE 9, 1 would give, (1 << 10) | 9. It holds until the script's first LANGUAGE
// statement.
constexpr uint16_t kDefaultLanguage = 0x0409;

// Decides how control() parses the statement: Text reads a text and a comma before the id, NoText
// starts at the id, and Icon reads a text but lets the size be left out.
enum class Shape { Text, NoText, Icon };

// The predefined classes' atoms.
constexpr uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84, kComboBox = 0x85;

// The keyword must be in upper case, because same_keyword() folds only the script's side of the
// comparison.
struct ControlKind {
  const char* keyword;
  Shape shape;
  uint16_t atom;
  uint32_t style;
};

// The styles here are defaults that a script can take away again: control() joins them with
// WS_CHILD | WS_VISIBLE and hands the result to tail() as the base of the style chain, so NOT
// WS_TABSTOP works on a PUSHBUTTON. The order of rows does not matter, since keywords match as
// whole words.
const ControlKind kControlKinds[] = {
    {"LTEXT", Shape::Text, kStatic, 0x0 | WS_GROUP},
    {"CTEXT", Shape::Text, kStatic, 0x1 | WS_GROUP},
    {"RTEXT", Shape::Text, kStatic, 0x2 | WS_GROUP},
    {"PUSHBUTTON", Shape::Text, kButton, 0x0 | WS_TABSTOP},
    {"DEFPUSHBUTTON", Shape::Text, kButton, 0x1 | WS_TABSTOP},
    {"CHECKBOX", Shape::Text, kButton, 0x2 | WS_TABSTOP},
    {"AUTOCHECKBOX", Shape::Text, kButton, 0x3 | WS_TABSTOP},
    {"RADIOBUTTON", Shape::Text, kButton, 0x4 | WS_TABSTOP},
    {"STATE3", Shape::Text, kButton, 0x5 | WS_TABSTOP},
    {"AUTO3STATE", Shape::Text, kButton, 0x6 | WS_TABSTOP},
    {"GROUPBOX", Shape::Text, kButton, 0x7},
    {"AUTORADIOBUTTON", Shape::Text, kButton, 0x9 | WS_TABSTOP},
    {"EDITTEXT", Shape::NoText, kEdit, 0x0 | WS_BORDER | WS_TABSTOP},
    {"LISTBOX", Shape::NoText, kListBox, 0x1 | WS_BORDER},
    {"SCROLLBAR", Shape::NoText, kScrollBar, 0x0},
    {"COMBOBOX", Shape::NoText, kComboBox, 0x1 | WS_TABSTOP},
    {"ICON", Shape::Icon, kStatic, 0x3},
};

// Memory options of old scripts; they mean nothing on this platform.
const char* const kMemoryFlags[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                    "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

// Statements we know but do not compile: say so instead of misreading them.
const char* const kUnsupported[] = {"DIALOG",  "MENU",     "MENUEX",      "ACCELERATORS", "VERSIONINFO",
                                    "TOOLBAR", "DLGINIT",  "TEXTINCLUDE", "DESIGNINFO",   "MESSAGETABLE",
                                    "FONT",    "PLUGPLAY", "VXD"};

// Only a is folded, so b must already be in upper case. Both must end together: "ico" against
// "ICON" leaves the loop at i = 3 with b[3] still 'N', and the result is false.
bool same_keyword(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return i == a.size() && !b[i];
}

// Covers ASCII and the Latin-1 letters, so 0xE9 becomes 0xC9. 0xF7 is the division sign and has no
// case, and 0xFF is left out because its capital is not 0x20 below it. Other characters come back
// unchanged.
char16_t upper(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  return c;
}

std::u16string upper(std::u16string s) {
  for (char16_t& c : s) c = upper(c);
  return s;
}

// Widens byte by byte with no decoding. It is used for identifier tokens; string literals go
// through decode_string() instead.
std::u16string ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

NameOrOrdinal ordinal(uint16_t number) { return NameOrOrdinal{true, number, {}}; }

// A menu named in a template: a resource name or number.
NameOrOrdinal template_field(const Id& id) {
  return id.is_name ? NameOrOrdinal{false, 0, id.name} : ordinal(id.number);
}

// A recursive-descent parser that goes over the tokens once. Most statements append finished
// resources to out_ as they are read, but strings wait in strings_ until the end. Any error is
// thrown and ends the compile, so there is no partial result. An object serves for one run(),
// which moves out_ away.
class Compiler {
 public:
  // The tokens and the file list are held by reference and must outlive the object. The tokens
  // must not be empty, as peek() computes size() - 1, and must end with a Tok::End, which is what
  // stops run().
  Compiler(const std::vector<Token>& tokens, const std::string& base_dir, std::vector<std::string>& files)
      : t_(tokens), base_dir_(base_dir), files_(files) {}

  std::vector<Resource> run() {
    while (peek().kind != Tok::End) statement();
    // Must come after the last statement, since several STRINGTABLEs can fill the same block of
    // 16. String resources therefore stand last in the result.
    flush_strings();
    return std::move(out_);
  }

 private:
  // ---- tokens
  const Token& peek(size_t k = 0) const { return t_[std::min(pos_ + k, t_.size() - 1)]; }
  // Never moves past the last token, so the end can be peeked at repeatedly. The reference points
  // into the token vector and stays valid after later calls, which callers use to report an error
  // at a token already consumed.
  const Token& next() {
    const Token& tok = t_[pos_];
    if (pos_ + 1 < t_.size()) ++pos_;
    return tok;
  }
  // The kind is checked too, so a quoted "BEGIN" is a string and not a keyword.
  static bool is_kw(const Token& tok, const char* kw) { return tok.kind == Tok::Ident && same_keyword(tok.text, kw); }
  // Consumes the token only on a match, so callers can use it to test for optional parts.
  bool accept(const char* punct) {
    if (peek().kind == Tok::Punct && peek().text == punct) {
      next();
      return true;
    }
    return false;
  }
  [[noreturn]] static void fail(const Token& tok, const std::string& message) { throw Error(tok.where, message); }
  static std::string describe(const Token& tok) {
    switch (tok.kind) {
      case Tok::End: return "end of file";
      case Tok::String: return "a string";
      default: return "'" + tok.text + "'";
    }
  }
  void expect(const char* punct, const char* after) {
    if (!accept(punct)) fail(peek(), std::string("expected '") + punct + "' " + after + ", found " + describe(peek()));
  }
  bool at_begin() const { return is_kw(peek(), "BEGIN") || (peek().kind == Tok::Punct && peek().text == "{"); }
  void expect_begin(const char* what) {
    if (!at_begin()) fail(peek(), std::string("expected BEGIN of ") + what + ", found " + describe(peek()));
    next();
  }
  // Failing at the end of input is what stops the loops of the form while (!accept_end()) on a
  // script cut short.
  bool accept_end() {
    if (is_kw(peek(), "END") || (peek().kind == Tok::Punct && peek().text == "}")) {
      next();
      return true;
    }
    if (peek().kind == Tok::End) fail(peek(), "missing END");
    return false;
  }
  void skip_memory_flags() {
    // Flags may come in any order, so the list is tried again until a pass finds nothing. For PURE
    // PRELOAD the first pass takes PURE, the second PRELOAD, and the third ends the loop.
    for (bool more = true; more;) {
      more = false;
      for (const char* f : kMemoryFlags)
        if (is_kw(peek(), f)) {
          next();
          more = true;
        }
    }
  }

  // ---- expressions: | & + - * / ~ unary minus and NOT, on 32-bit unsigned values.
  // An OR chain starts from `base`, and NOT x clears the bits of x from what is built so far,
  // so "WS_TABSTOP | NOT WS_GROUP" on a control's default style removes WS_GROUP.
  uint32_t chain(uint32_t base) {
    // Terms apply from left to right, so order matters: from base 0, 3 | NOT 1 gives 2, but NOT 1
    // | 3 gives 3. Parentheses start a new chain from 0, so a NOT inside them cannot clear bits of
    // the outer base.
    uint32_t v = base;
    do {
      if (is_kw(peek(), "NOT")) {
        next();
        v &= ~and_expr();
      } else {
        v |= and_expr();
      }
    } while (accept("|"));
    return v;
  }
  uint32_t expr() { return chain(0); }
  // Binds tighter than | and looser than +: 1 | 6 & 2 + 1 is 1 | (6 & 3), which is 3.
  uint32_t and_expr() {
    uint32_t v = add_expr();
    while (accept("&")) v &= add_expr();
    return v;
  }
  // Groups from the left, so 10 - 3 - 2 is 5. Results wrap at 32 bits: 0 - 1 is 0xFFFFFFFF, which
  // coordinate() reads back as -1.
  uint32_t add_expr() {
    uint32_t v = mul_expr();
    for (;;) {
      if (accept("+"))
        v += mul_expr();
      else if (accept("-"))
        v -= mul_expr();
      else
        return v;
    }
  }
  uint32_t mul_expr() {
    uint32_t v = unary();
    for (;;) {
      if (accept("*")) {
        v *= unary();
      } else if (peek().kind == Tok::Punct && peek().text == "/") {
        // Kept so that a division by zero is reported at the slash and not after the divisor. The
        // division is unsigned: -4 / 2 gives 0x7FFFFFFE.
        const Token& op = next();
        uint32_t d = unary();
        if (d == 0) fail(op, "division by zero");
        v /= d;
      } else {
        return v;
      }
    }
  }
  // A bound on nesting keeps a hostile script from exhausting the stack.
  struct Depth {
    explicit Depth(Compiler& c) : c_(c) {
      if (++c_.depth_ > 200) fail(c_.peek(), "expression nested too deeply");
    }
    // Leaving unary() gives the level back, so the count measures nesting and not length: 1 + 1 +
    // 1 never goes above one level.
    ~Depth() { --c_.depth_; }
    Compiler& c_;
  };
  uint32_t unary() {
    // Signs and parentheses both recurse through this method, so one guard bounds them all. ((1))
    // uses three levels.
    Depth guard(*this);
    if (accept("-")) return 0u - unary();
    if (accept("~")) return ~unary();
    if (accept("+")) return unary();
    const Token& tok = peek();
    if (tok.kind == Tok::Number) return next().value;
    if (accept("(")) {
      uint32_t v = expr();
      expect(")", "to close the expression");
      return v;
    }
    if (tok.kind == Tok::Ident) fail(tok, "'" + tok.text + "' is not defined");
    fail(tok, "expected a number, found " + describe(tok));
  }
  // The unsigned result is read as signed before the range check: -5 arrives as 0xFFFFFFFB and is
  // accepted as -5, while 65535 stays positive and is refused.
  int16_t coordinate() {
    const Token& at = peek();
    auto v = static_cast<int32_t>(expr());
    if (v < -32768 || v > 32767) fail(at, "coordinate out of range");
    return static_cast<int16_t>(v);
  }
  // A negative value wraps to a large unsigned one and so fails the range check, as -1 does.
  uint16_t word_id(const char* what) {
    const Token& at = peek();
    uint32_t v = expr();
    if (v > 0xFFFF) fail(at, std::string(what) + " out of range (0 to 65535)");
    return static_cast<uint16_t>(v);
  }
  uint16_t language_args() {
    uint32_t primary = expr();
    expect(",", "between language and sublanguage");
    uint32_t sub = expr();
    // The sublanguage takes the upper 6 bits and the primary language the lower 10, so 7, 2 gives
    // 0x0807. Larger values are cut to their field, not refused.
    return static_cast<uint16_t>(((sub & 0x3F) << 10) | (primary & 0x3FF));
  }

  // ---- strings
  std::u16string string_value() {
    if (peek().kind != Tok::String) fail(peek(), "expected a string, found " + describe(peek()));
    // Neighbouring literals join into one, so "ab" "c" reads as abc.
    std::u16string s;
    while (peek().kind == Tok::String) s += decode_string(next());
    return s;
  }

  // A resource name or number: an undefined word or a string is a name, in upper case.
  Id name_or_id(const char* what) {
    const Token& tok = peek();
    Id id;
    // NOT is left to the number branch, where it begins an expression.
    if (tok.kind == Tok::Ident && !is_kw(tok, "NOT")) {
      id.is_name = true;
      id.name = upper(ascii(next().text));
    } else if (tok.kind == Tok::String) {
      id.is_name = true;
      // Folding names here makes the exact comparison in add() ignore case.
      id.name = upper(string_value());
      if (id.name.empty()) fail(tok, std::string("empty ") + what);
    } else {
      id.number = word_id(what);
    }
    return id;
  }

  // A caption, class or control text: a string or an ordinal.
  NameOrOrdinal text_or_ordinal() {
    if (peek().kind == Tok::String) return NameOrOrdinal{false, 0, string_value()};
    // Unlike name_or_id(), this keeps the case of the text, and an empty string is allowed.
    if (peek().kind == Tok::Ident && !is_kw(peek(), "NOT")) return NameOrOrdinal{false, 0, ascii(next().text)};
    return ordinal(word_id("ordinal"));
  }

  // ---- statements
  void statement() {
    // Two statements start with their keyword; the others start with a name, followed by a type.
    // LANGUAGE and STRINGTABLE are therefore tested before a name is read, and cannot serve as
    // unquoted resource names.
    const Token& first = peek();
    if (is_kw(first, "LANGUAGE")) {
      next();
      // Applies to the statements that follow. A LANGUAGE inside a STRINGTABLE or dialog changes
      // only a local copy.
      language_ = language_args();
      return;
    }
    if (is_kw(first, "STRINGTABLE")) {
      next();
      stringtable();
      return;
    }
    Id name = name_or_id("resource name");
    const Token& type = peek();
    if (type.kind == Tok::End) fail(type, "expected a resource type after the name");
    if (is_kw(type, "DIALOGEX")) {
      next();
      dialog(name, first.where);
      return;
    }
    // Only the bare word is refused. A quoted "MENU" is a string token and goes on to be a type
    // with that name.
    for (const char* kw : kUnsupported)
      if (is_kw(type, kw)) fail(type, std::string(kw) + " resources are not supported");
    Id type_id;
    int kind = 0;  // 1 icon, 2 cursor, 3 bitmap
    if (is_kw(type, "ICON")) {
      kind = 1;
    } else if (is_kw(type, "CURSOR")) {
      kind = 2;
    } else if (is_kw(type, "BITMAP")) {
      kind = 3;
    } else if (is_kw(type, "RCDATA")) {
      type_id.number = 10;
    } else if (is_kw(type, "HTML")) {
      type_id.number = 23;
    }
    // Both still zero means no known keyword matched, so the token has not been consumed and is
    // read as a type of the script's own.
    if (kind != 0 || type_id.number != 0)
      next();
    else
      type_id = name_or_id("resource type");
    skip_memory_flags();
    if (at_begin()) fail(peek(), "inline resource data is not supported; name a file");
    Location where = first.where;
    std::string path = file_name();
    std::string data = read_resource_file(path, where);
    switch (kind) {
      case 1: add_images(name, data, path, where, false); break;
      case 2: add_images(name, data, path, where, true); break;
      case 3: add(Id{false, 2, {}}, name, bitmap_bits(data, path, where), where); break;
      // The file's bytes become the resource unchanged.
      default: add(type_id, name, std::vector<uint8_t>(data.begin(), data.end()), where); break;
    }
  }

  std::string file_name() {
    if (peek().kind != Tok::String) fail(peek(), "expected a file name in quotes, found " + describe(peek()));
    const Token& tok = peek();
    std::u16string name = string_value();
    std::string path;
    for (char16_t c : name) {
      // Tested before the cast to char, which would otherwise cut the character to another one.
      // Backslashes become slashes, so the decoded name res\a.ico opens res/a.ico.
      if (c >= 0x80) fail(tok, "file names must be ASCII");
      path += c == u'\\' ? '/' : static_cast<char>(c);
    }
    // read_resource_file() looks at name[0] and relies on this.
    if (path.empty()) fail(tok, "empty file name");
    return path;
  }

  std::string read_resource_file(const std::string& name, const Location& where) {
    // A relative name is taken from base_dir_, while messages show the name as the script has it.
    std::string full = name[0] == '/' ? name : base_dir_ + "/" + name;
    std::string data;
    std::string why = read_input(full, data);
    if (!why.empty()) throw Error(where, "cannot read '" + name + "': " + why);
    // Recorded after a successful read only, as the path that was opened.
    files_.push_back(full);
    return data;
  }

  void add(const Id& type, const Id& name, std::vector<uint8_t> data, const Location& where,
           std::optional<uint16_t> lang = std::nullopt) {
    // Without an explicit language the one in force at this moment applies. Type, name and
    // language together form the key, so the same name may occur once per language.
    uint16_t language = lang.value_or(language_);
    for (const Resource& r : out_)
      if (r.type == type && r.name == name && r.language == language)
        throw Error(where,
                    "resource defined twice (first at " + r.where.file + ":" + std::to_string(r.where.line) + ")");
    out_.push_back(Resource{type, name, language, std::move(data), where});
  }

  // Icon and cursor files hold several images: each becomes an RT_ICON/RT_CURSOR resource with
  // a number of its own, listed by one RT_GROUP_ICON/RT_GROUP_CURSOR under the given name.
  void add_images(const Id& name, const std::string& file, const std::string& path, const Location& where,
                  bool cursor) {
    std::vector<IconImage> images = read_icon_file(file, cursor, path, where);
    Writer group;
    group.u16(0);
    group.u16(cursor ? 2 : 1);
    group.u16(static_cast<uint16_t>(images.size()));
    for (const IconImage& img : images) {
      uint16_t& counter = cursor ? next_cursor_ : next_icon_;
      // The counters run through the whole script, because image numbers must be unique across
      // files: after a file of three icons the next file starts at 4. Icons and cursors count
      // apart, as their types differ.
      uint16_t number = counter++;
      std::vector<uint8_t> data;
      // A cursor image starts with its hotspot, two WORDs before the bits, because the group entry
      // has no place for it.
      if (cursor) {
        Writer hot;
        hot.u16(img.hotspot_x);
        hot.u16(img.hotspot_y);
        data = hot.bytes;
      }
      data.insert(data.end(), img.bits.begin(), img.bits.end());
      if (cursor) {
        group.u16(img.width);
        group.u16(static_cast<uint16_t>(img.height * 2));  // colour and mask halves
      } else {
        // One byte per side: a width of 256 narrows to 0, which is how the icon format writes it.
        group.u8(static_cast<uint8_t>(img.width));
        group.u8(static_cast<uint8_t>(img.height));
        group.u8(img.colors);
        group.u8(0);
      }
      group.u16(img.planes);
      group.u16(img.bit_count);
      // Includes the four hotspot bytes of a cursor. It must be taken before data is moved into
      // add() below.
      group.u32(static_cast<uint32_t>(data.size()));
      group.u16(number);
      add(Id{false, static_cast<uint16_t>(cursor ? 1 : 3), {}}, Id{false, number, {}}, std::move(data), where);
    }
    add(Id{false, static_cast<uint16_t>(cursor ? 12 : 14), {}}, name, group.bytes, where);
  }

  // STRINGTABLE [LANGUAGE a, b] BEGIN id [,] "text" ... END
  void stringtable() {
    uint16_t lang = language_;
    for (;;) {
      skip_memory_flags();
      if (is_kw(peek(), "LANGUAGE")) {
        next();
        lang = language_args();
      } else if (is_kw(peek(), "CHARACTERISTICS") || is_kw(peek(), "VERSION")) {
        next();
        // The value is parsed to get past it and then dropped.
        expr();
      } else {
        break;
      }
    }
    expect_begin("STRINGTABLE");
    while (!accept_end()) {
      const Token& at = peek();
      uint16_t id = word_id("string id");
      accept(",");
      std::u16string text = string_value();
      // flush_strings() stores the length in a WORD.
      if (text.size() > 0xFFFF) fail(at, "string too long");
      // Blocks are numbered from 1: id 35 goes to block 3, slot 3, and id 0 to block 1, slot 0.
      // The language is part of the key, so translations of one id do not clash.
      auto& block = strings_[{lang, static_cast<uint16_t>(id / 16 + 1)}];
      auto& slot = block[id % 16];
      // A slot set to an empty text still counts as defined, so a second definition of it is
      // refused.
      if (slot) {
        fail(at, "string " + std::to_string(id) + " defined twice (first at " + slot->second.file + ":" +
                     std::to_string(slot->second.line) + ")");
      }
      slot = std::make_pair(std::move(text), at.where);
    }
  }

  // Blocks of 16: for each id a WORD count and the characters, without terminator.
  void flush_strings() {
    for (auto& [key, block] : strings_) {
      Writer w;
      Location where;
      for (auto& slot : block) {
        // The block is located at its lowest defined id, which need not be the first in the
        // script.
        if (slot && where.file.empty()) where = slot->second;
        std::u16string text = slot ? slot->first : std::u16string();
        // An id without a string still writes a zero count, since a reader finds a string by
        // stepping over those before it.
        w.u16(static_cast<uint16_t>(text.size()));
        for (char16_t c : text) w.u16(c);
      }
      // The language comes from the key, because language_ by now holds whatever the script set
      // last.
      add(Id{false, 6, {}}, Id{false, key.second, {}}, w.bytes, where, key.first);
    }
  }

  // id DIALOGEX x, y, cx, cy [, help] [options] BEGIN controls END, as DLGTEMPLATEEX.
  void dialog(const Id& name, const Location& where) {
    int16_t rect[4];
    for (int i = 0; i < 4; ++i) {
      if (i) expect(",", "between the dialog's coordinates");
      rect[i] = coordinate();
    }
    plat::user::dlg::Template t;
    t.ex = true;
    t.x = rect[0];
    t.y = rect[1];
    t.cx = rect[2];
    t.cy = rect[3];
    t.help = accept(",") ? expr() : 0;
    t.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    t.charset = 1;
    bool has_caption = false, has_font = false;
    uint16_t lang = language_;
    // Options come in any order, and a repeated one replaces the earlier value.
    for (;;) {
      skip_memory_flags();
      const Token& opt = peek();
      if (is_kw(opt, "STYLE")) {
        next();
        // Starts from 0, so STYLE replaces the default popup style, whereas a control's style
        // builds on its default.
        t.style = chain(0);
      } else if (is_kw(opt, "EXSTYLE")) {
        next();
        t.exstyle = expr();
      } else if (is_kw(opt, "CAPTION")) {
        next();
        t.title = string_value();
        has_caption = true;
      } else if (is_kw(opt, "FONT")) {
        next();
        t.point = word_id("point size");
        expect(",", "after the point size");
        t.face = string_value();
        // The last three values are positional: to give the charset, a script must also give
        // weight and italic.
        if (accept(",")) t.weight = word_id("font weight");
        if (accept(",")) t.italic = static_cast<uint8_t>(expr() != 0);
        if (accept(",")) t.charset = static_cast<uint8_t>(expr());
        has_font = true;
      } else if (is_kw(opt, "MENU")) {
        next();
        t.menu = template_field(name_or_id("menu name"));
      } else if (is_kw(opt, "CLASS")) {
        next();
        t.cls = text_or_ordinal();
      } else if (is_kw(opt, "LANGUAGE")) {
        next();
        lang = language_args();
      } else if (is_kw(opt, "CHARACTERISTICS") || is_kw(opt, "VERSION")) {
        next();
        expr();
      } else {
        break;
      }
    }
    // Done after the loop, so that a STYLE following CAPTION or FONT does not wipe these bits.
    if (has_caption) t.style |= WS_CAPTION;
    if (has_font) t.style |= DS_SETFONT;
    if ((t.style & DS_SETFONT) && !has_font) throw Error(where, "DS_SETFONT without a FONT statement");
    expect_begin("the dialog's controls");
    while (!accept_end()) t.items.push_back(control());
    if (t.items.size() > 0xFFFF) throw Error(where, "too many controls");
    add(Id{false, 5, {}}, name, plat::user::dlg::write_template(t), where, lang);
  }

  void position(Control& c, bool size_optional = false) {
    expect(",", "before the control's position");
    c.x = coordinate();
    expect(",", "in the control's position");
    c.y = coordinate();
    // With an optional size, this test consumes the comma, and the next line does so otherwise. A
    // comma after y always starts the size, so an ICON with a style must give its size first.
    if (size_optional && !accept(",")) return;
    if (!size_optional) expect(",", "in the control's position");
    c.cx = coordinate();
    expect(",", "in the control's size");
    c.cy = coordinate();
  }

  // [, style [, exstyle [, help]]]
  void tail(Control& c, uint32_t base) {
    // Set first, so that a control without a style keeps its default; the chain then starts again
    // from the same base.
    c.style = base;
    if (!accept(",")) return;
    c.style = chain(base);
    if (!accept(",")) return;
    c.exstyle = expr();
    if (accept(",")) c.help = expr();
  }

  // The predefined classes are written by atom.
  NameOrOrdinal class_name() {
    NameOrOrdinal t = text_or_ordinal();
    // The comparison ignores case. A class not in the table keeps its name as written.
    if (!t.is_ordinal)
      for (const plat::user::dlg::PredefinedClass& c : plat::user::dlg::kPredefinedClasses)
        if (upper(t.name) == upper(c.name)) return ordinal(c.atom);
    return t;
  }

  Control control() {
    const Token& kw = peek();
    Control c;
    if (is_kw(kw, "CONTROL")) {
      next();
      c.title = text_or_ordinal();
      expect(",", "after the control's text");
      c.id = expr();
      expect(",", "after the control's id");
      c.cls = class_name();
      expect(",", "after the control's class");
      // CONTROL has its style before the position, and its base holds no class defaults, so tail()
      // does not fit here.
      c.style = chain(WS_CHILD | WS_VISIBLE);
      position(c);
      if (accept(",")) {
        c.exstyle = expr();
        if (accept(",")) c.help = expr();
      }
      return c;
    }
    for (const ControlKind& k : kControlKinds) {
      if (!is_kw(kw, k.keyword)) continue;
      next();
      c.cls = ordinal(k.atom);
      if (k.shape != Shape::NoText) {
        c.title = text_or_ordinal();
        expect(",", "after the control's text");
      }
      c.id = expr();
      position(c, k.shape == Shape::Icon);
      tail(c, WS_CHILD | WS_VISIBLE | k.style);
      return c;
    }
    if (kw.kind == Tok::Ident) fail(kw, "unknown control '" + kw.text + "'");
    fail(kw, "expected a control, found " + describe(kw));
  }

  const std::vector<Token>& t_;
  size_t pos_ = 0;
  int depth_ = 0;
  std::string base_dir_;
  std::vector<std::string>& files_;
  std::vector<Resource> out_;
  uint16_t language_ = kDefaultLanguage;
  // Numbers for the single images, which the script itself never names.
  uint16_t next_icon_ = 1, next_cursor_ = 1;
  // Keyed by language and block number, with one slot per id; an unset slot is an id not defined.
  // The map's order makes the output independent of the order of the tables.
  std::map<std::pair<uint16_t, uint16_t>, std::array<std::optional<std::pair<std::u16string, Location>>, 16>> strings_;
};

}  // namespace

// files_read is added to, not cleared, and may already hold some paths when an Error is thrown.
std::vector<Resource> compile(const std::vector<Token>& tokens, const std::string& base_dir,
                              std::vector<std::string>& files_read) {
  return Compiler(tokens, base_dir, files_read).run();
}

}  // namespace rc
