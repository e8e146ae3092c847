// Registry semantics: names, types, conversions, errors, rights, order, sizes, deletion, handles.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/registry.h"

namespace {

// Checks the registry calls against expected Windows results, one behaviour per test. The fixture
// empties the registry before each test, so tests can't see each other's keys and need no cleanup.
// Tests get a handle from create, act through the ANSI or wide calls, then look at statuses, sizes
// and the lists that subkeys and values build. Handles are not owned by the fixture: the test
// closes what it opens.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override { plat::registry_reset(); }

  // Missing parents are made along the way, so "Del\\Parent" needs one call, and an existing key
  // is simply opened. The check is EXPECT rather than ASSERT because gtest's fatal assertions only
  // compile in functions returning void; after a failure the test therefore carries on with
  // whatever k holds.
  HKEY create(const char* path, REGSAM sam = KEY_ALL_ACCESS, HKEY root = HKEY_CURRENT_USER) {
    HKEY k = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, sam, nullptr, &k, nullptr), ERROR_SUCCESS) << path;
    return k;
  }
  // A failed ASSERT here returns from this helper only; the calling test keeps running.
  static void set_dword(HKEY k, const char* name, DWORD v) {
    ASSERT_EQ(RegSetValueExA(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
  }
  // The index runs until the first status other than success, so a refused or deleted key gives an
  // empty list just as a key without subkeys does. 256 bytes hold the longest allowed name, 255
  // characters, and its zero.
  static std::vector<std::string> subkeys(HKEY k) {
    std::vector<std::string> out;
    char name[256];
    for (DWORD i = 0; RegEnumKeyA(k, i, name, sizeof name) == ERROR_SUCCESS; ++i) out.push_back(name);
    return out;
  }
  // cch goes in as the buffer size and comes back as the name length, so the loop must restore it
  // before each call. Without that, reading "zeta" would leave 4, the following "Alpha" would not
  // fit, and the list would end early.
  static std::vector<std::string> values(HKEY k) {
    std::vector<std::string> out;
    char name[256];
    DWORD cch = sizeof name;
    for (DWORD i = 0; RegEnumValueA(k, i, name, &cch, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, cch = sizeof name)
      out.push_back(name);
    return out;
  }
};

TEST_F(Registry, NamesAreCaseInsensitiveAndKeepTheirCase) {
  HKEY k = create("Software\\MixedCase\\\xC4rger");  // Windows-1252 A-umlaut
  set_dword(k, "ValueName", 1);
  set_dword(k, "VALUENAME", 2);  // same value: keeps its first spelling and position
  RegCloseKey(k);

  HKEY again = nullptr;
  // Every part of the path differs in case from the created one, including \xE4 against \xC4, so
  // folding has to cover letters beyond ASCII.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\mixedcase\\\xE4RGER", 0, KEY_READ, &again), ERROR_SUCCESS);
  EXPECT_EQ(values(again), std::vector<std::string>{"ValueName"});
  DWORD v = 0, cb = 4;
  EXPECT_EQ(RegQueryValueExA(again, "valuename", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb), ERROR_SUCCESS);
  EXPECT_EQ(v, 2u);
  RegCloseKey(again);

  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\MIXEDCASE", 0, KEY_READ, &parent), ERROR_SUCCESS);
  WCHAR name[32];
  // On input cch counts the zero (32 characters of room); on return it does not, hence 5 for the
  // five letters.
  DWORD cch = 32;
  ASSERT_EQ(RegEnumKeyExW(parent, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name), u"\u00C4rger");
  EXPECT_EQ(cch, 5u);
  RegCloseKey(parent);
}

TEST_F(Registry, EveryTypeKeepsItsBytes) {
  HKEY k = create("Types");
  // Data is kept as given, without being checked against its type: the table includes an empty
  // value, a REG_DWORD of three bytes and a type number outside the named ones.
  struct Case {
    const char* name;
    DWORD type;
    std::vector<uint8_t> data;
  } cases[] = {
      {"none", REG_NONE, {}},
      {"sz", REG_SZ, {'a', 0, 0, 0}},
      {"expand", REG_EXPAND_SZ, {'%', 0, 'x', 0, '%', 0, 0, 0}},
      {"binary", REG_BINARY, {0, 1, 2, 0xFF}},
      {"dword", REG_DWORD, {0x1A, 0, 0, 0}},
      {"short dword", REG_DWORD, {1, 2, 3}},
      {"big endian", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 1}},
      {"multi", REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}},
      {"qword", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"odd type", 0x1234, {9}},
  };
  // All values are written before any is read back, so a value damaged by a later write would show
  // up.
  for (const Case& c : cases) {
    // Widens byte by byte, which is right only while the names in the table stay ASCII.
    std::u16string wname(c.name, c.name + strlen(c.name));
    ASSERT_EQ(RegSetValueExW(k, wname.c_str(), 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())),
              ERROR_SUCCESS);
  }
  for (const Case& c : cases) {
    std::u16string wname(c.name, c.name + strlen(c.name));
    BYTE buf[64];
    // cb is both capacity and result, so it starts again at the full buffer for each case; for
    // "none" it must come back as 0.
    DWORD type = 0, cb = sizeof buf;
    ASSERT_EQ(RegQueryValueExW(k, wname.c_str(), nullptr, &type, buf, &cb), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + cb), c.data) << c.name;
  }
  RegCloseKey(k);
}

TEST_F(Registry, AnsiFunctionsConvertStringDataThroughWindows1252) {
  HKEY k = create("Ansi");
  // A to W: 0x80 is the euro sign, 0xE9 e-acute; the terminating zero is converted as given.
  const char narrow[] = "caf\xE9 \x80";
  // sizeof includes the zero: 7 bytes go in, and 7 UTF-16 units, or 14 bytes, come out below.
  ASSERT_EQ(RegSetValueExA(k, "sz", 0, REG_SZ, reinterpret_cast<const BYTE*>(narrow), sizeof narrow), ERROR_SUCCESS);
  WCHAR wide[16];
  DWORD cb = sizeof wide;
  ASSERT_EQ(RegQueryValueExW(k, u"sz", nullptr, nullptr, reinterpret_cast<BYTE*>(wide), &cb), ERROR_SUCCESS);
  EXPECT_EQ(cb, 14u);
  EXPECT_EQ(std::u16string(wide), u"caf\u00E9 \u20AC");

  // W to A: characters outside the code page become '?'; the reported size is the ANSI size.
  const char16_t multi[] = u"\u20AC\u4E2D\0b\0";
  // The literal's own terminator supplies the last zero, making 6 units (12 bytes). Each becomes
  // one ANSI byte, so the narrow size is 6.
  ASSERT_EQ(RegSetValueExW(k, u"multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi),
            ERROR_SUCCESS);
  cb = 0;
  // With no data buffer the call only reports the size, so a cb of 0 is not an error.
  ASSERT_EQ(RegQueryValueExA(k, "multi", nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
  EXPECT_EQ(cb, 6u);
  char buf[16];
  cb = sizeof buf;
  ASSERT_EQ(RegQueryValueExA(k, "multi", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &cb), ERROR_SUCCESS);
  // The explicit length 6 is needed because the text has zeros inside; built from the pointer
  // alone, the string would stop after '?'.
  EXPECT_EQ(std::string(buf, cb), std::string("\x80?\0b\0\0", 6));

  // Binary data is never converted.
  const BYTE bin[] = {'a', 0, 'b', 0};
  // These bytes look like UTF-16 "ab". Treated as ANSI text they would widen to 8 bytes, so a size
  // of 4 shows they were left alone.
  ASSERT_EQ(RegSetValueExA(k, "bin", 0, REG_BINARY, bin, 4), ERROR_SUCCESS);
  cb = sizeof wide;
  ASSERT_EQ(RegQueryValueExW(k, u"bin", nullptr, nullptr, reinterpret_cast<BYTE*>(wide), &cb), ERROR_SUCCESS);
  EXPECT_EQ(cb, 4u);
  RegCloseKey(k);
}

TEST_F(Registry, FailuresGiveWindowsErrorCodes) {
  HKEY k = create("Errors\\Leaf");
  set_dword(k, "v", 7);
  HKEY closed = create("Errors\\Closed");
  RegCloseKey(closed);
  // Starts non-null so that the NULL check after the loop can pass only if a failing call wrote to
  // it.
  HKEY out = reinterpret_cast<HKEY>(1);
  DWORD v, cb = 4;
  // The calls run while the array is being initialised, in the order listed; the loop afterwards
  // only compares the stored results. An entry that changes state therefore affects the ones below
  // it.
  struct Case {
    const char* what;
    LONG got, want;
  } cases[] = {
      {"open missing key", RegOpenKeyExA(HKEY_CURRENT_USER, "Errors\\Nope", 0, KEY_READ, &out), ERROR_FILE_NOT_FOUND},
      {"query missing value", RegQueryValueExA(k, "w", nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND},
      {"delete missing value", RegDeleteValueA(k, "w"), ERROR_FILE_NOT_FOUND},
      {"stale handle", RegQueryValueExA(closed, "v", nullptr, nullptr, nullptr, &cb), ERROR_INVALID_HANDLE},
      {"null handle", RegSetValueExA(nullptr, "v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4), ERROR_INVALID_HANDLE},
      {"performance root", RegOpenKeyExA(HKEY_PERFORMANCE_DATA, "", 0, KEY_READ, &out), ERROR_INVALID_HANDLE},
      {"no more keys", RegEnumKeyA(k, 0, reinterpret_cast<char*>(&v), 4), ERROR_NO_MORE_ITEMS},
      {"leading backslash",
       RegCreateKeyExA(HKEY_CURRENT_USER, "\\Errors", 0, nullptr, 0, KEY_READ, nullptr, &out, nullptr),
       ERROR_BAD_PATHNAME},
      {"no subkey text", RegCreateKeyExA(HKEY_CURRENT_USER, nullptr, 0, nullptr, 0, KEY_READ, nullptr, &out, nullptr),
       ERROR_BADKEY},
      {"key name over 255",
       RegCreateKeyExA(HKEY_CURRENT_USER, std::string(256, 'k').c_str(), 0, nullptr, 0, KEY_READ, nullptr, &out,
                       nullptr),
       ERROR_INVALID_PARAMETER},
      {"data without size", RegQueryValueExA(k, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), nullptr),
       ERROR_INVALID_PARAMETER},
      {"close twice", RegCloseKey(closed), ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_EQ(out, nullptr) << "a failed open hands back NULL";
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "closing a root is allowed";
  RegCloseKey(k);
}

TEST_F(Registry, AccessRightsAreEnforced) {
  // Creates "Rights" as well, and gives the enumeration column a subkey to find.
  RegCloseKey(create("Rights\\Sub"));
  HKEY w = create("Rights");
  set_dword(w, "v", 1);
  RegCloseKey(w);
  // One row per requested access, with the status expected from each operation: 0 is ERROR_SUCCESS
  // and 5 is ERROR_ACCESS_DENIED. GENERIC_READ must act like KEY_READ, and MAXIMUM_ALLOWED must
  // grant every operation tried.
  struct Case {
    REGSAM sam;
    LONG query, set, enum_keys, enum_values, create_new;
  } cases[] = {
      {KEY_QUERY_VALUE, 0, 5, 5, 0, 5},    {KEY_SET_VALUE, 5, 0, 5, 5, 5},   {KEY_ENUMERATE_SUB_KEYS, 5, 5, 0, 5, 5},
      {KEY_CREATE_SUB_KEY, 5, 5, 5, 5, 0}, {KEY_READ, 0, 5, 0, 0, 5},        {KEY_WRITE, 5, 0, 5, 5, 0},
      {GENERIC_READ, 0, 5, 0, 0, 5},       {MAXIMUM_ALLOWED, 0, 0, 0, 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Rights", 0, c.sam, &k), ERROR_SUCCESS);
    DWORD v = 1, cb = 4;
    char name[16];
    DWORD cch = sizeof name;
    HKEY sub = nullptr;
    // The name must be new in each row, since opening an existing subkey needs no right. With a
    // fixed name, the KEY_CREATE_SUB_KEY row would create it and the KEY_READ row after it would
    // get 0 instead of 5.
    std::string fresh = "New" + std::to_string(n++);
    EXPECT_EQ(RegQueryValueExA(k, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb), c.query) << c.sam;
    EXPECT_EQ(RegSetValueExA(k, "v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4), c.set) << c.sam;
    // Deleting shares the set column. The name never exists, so "v" survives for the next row, and
    // a handle without the right must report 5 rather than the missing value.
    EXPECT_EQ(RegDeleteValueA(k, "absent"), c.set ? c.set : ERROR_FILE_NOT_FOUND) << c.sam;
    EXPECT_EQ(RegEnumKeyA(k, 0, name, sizeof name), c.enum_keys) << c.sam;
    EXPECT_EQ(RegEnumValueA(k, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), c.enum_values) << c.sam;
    EXPECT_EQ(RegCreateKeyExA(k, fresh.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), c.create_new)
        << c.sam;
    RegCloseKey(sub);
    // Opening an existing subkey needs no right on the parent.
    EXPECT_EQ(RegCreateKeyExA(k, "Sub", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), ERROR_SUCCESS) << c.sam;
    RegCloseKey(sub);
    RegCloseKey(k);
  }
}

TEST_F(Registry, SubkeysEnumerateSortedAndValuesInCreationOrder) {
  HKEY k = create("Order");
  // Created out of order on purpose. Upper-cased, '_' (0x5F) follows 'Z' (0x5A); a lower-cased
  // comparison would put it before 'a' (0x61) and list "_x" first.
  for (const char* name : {"b", "_x", "A", "c", "a1", "B2"})
    RegCloseKey(create(("Order\\" + std::string(name)).c_str()));
  // Windows compares upper-cased names: '_' sorts after the letters.
  EXPECT_EQ(subkeys(k), (std::vector<std::string>{"A", "a1", "b", "B2", "c", "_x"}));

  // The empty name is the key's default value; it is enumerated in its turn like the others.
  for (const char* name : {"zeta", "Alpha", "mid", "", "beta"}) set_dword(k, name, 1);
  set_dword(k, "ALPHA", 2);  // overwriting keeps the position
  RegDeleteValueA(k, "mid");  // the rest close up in order
  set_dword(k, "mid", 3);  // and a new value goes last
  EXPECT_EQ(values(k), (std::vector<std::string>{"zeta", "Alpha", "", "beta", "mid"}));
  RegCloseKey(k);
}

TEST_F(Registry, SmallBuffersGetMoreDataAndTheSizeNeeded) {
  HKEY k = create("Sizes");
  const char text[] = "twelve chars";  // 13 bytes with the zero
  ASSERT_EQ(RegSetValueExA(k, "LongValueName", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
            ERROR_SUCCESS);
  char buf[64] = "untouched";
  DWORD type = 0, cb = 4;
  // 4 bytes are too few for 13, yet the size and the type are still reported, so a caller can
  // allocate and retry.
  EXPECT_EQ(RegQueryValueExA(k, "LongValueName", nullptr, &type, reinterpret_cast<BYTE*>(buf), &cb), ERROR_MORE_DATA);
  EXPECT_EQ(cb, 13u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  cb = 0;
  // A null buffer is a size query and succeeds, unlike a buffer that is too small. The wide size
  // is 13 characters times 2.
  EXPECT_EQ(RegQueryValueExW(k, u"LongValueName", nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
  EXPECT_EQ(cb, 26u) << "wide size";
  cb = 13;
  EXPECT_EQ(RegQueryValueExA(k, "LongValueName", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &cb), ERROR_SUCCESS);
  EXPECT_STREQ(buf, text);

  // Enumeration: the name buffer counts characters with the zero; the data size is reported.
  DWORD cch = 13;
  cb = sizeof buf;
  // "LongValueName" has 13 characters and needs 14 with its zero, so a cch of 13 fails on the
  // name.
  EXPECT_EQ(RegEnumValueA(k, 0, buf, &cch, nullptr, nullptr, reinterpret_cast<BYTE*>(buf + 20), &cb), ERROR_MORE_DATA);
  cch = 14;
  cb = 2;
  // Now the name fits and the 2-byte data size is what fails.
  EXPECT_EQ(RegEnumValueA(k, 0, buf, &cch, nullptr, nullptr, reinterpret_cast<BYTE*>(buf + 20), &cb), ERROR_MORE_DATA);
  EXPECT_EQ(cb, 13u);
  cch = 14;
  cb = 20;
  // The name fills bytes 0 to 13 of buf and the data starts at byte 20, so one array serves both.
  // cch returns 13, without the zero.
  EXPECT_EQ(RegEnumValueA(k, 0, buf, &cch, nullptr, nullptr, reinterpret_cast<BYTE*>(buf + 20), &cb), ERROR_SUCCESS);
  EXPECT_EQ(cch, 13u);
  EXPECT_STREQ(buf, "LongValueName");

  RegCloseKey(create("Sizes\\Child"));
  // "Child" needs 6 characters with its zero: 5 fails and 6 is just enough.
  EXPECT_EQ(RegEnumKeyA(k, 0, buf, 5), ERROR_MORE_DATA);
  EXPECT_EQ(RegEnumKeyA(k, 0, buf, 6), ERROR_SUCCESS);
  RegCloseKey(k);
}

TEST_F(Registry, DeletingKeysAndValues) {
  HKEY parent = create("Del\\Parent");
  HKEY child = create("Del\\Parent\\Child");
  set_dword(child, "v", 1);
  // Must come while Child exists; the same call succeeds at the end, once the subkey is gone.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Del\\Parent"), ERROR_ACCESS_DENIED) << "has a subkey";
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Del\\Nope"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED) << "a root";
  // The parent handle's rights do not matter.
  HKEY readonly = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "del\\parent", 0, 0, &readonly), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(readonly, "CHILD"), ERROR_SUCCESS);
  RegCloseKey(readonly);

  // The deleted key's open handle stays valid but its key is gone.
  DWORD v = 1, cb = 4;
  EXPECT_EQ(RegQueryValueExA(child, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
  EXPECT_TRUE(subkeys(parent).empty());
  // A key of the same name is a new key.
  HKEY again = create("Del\\Parent\\Child");
  // The old key's "v" must not reappear under the recreated name, so the value is missing rather
  // than the key deleted.
  EXPECT_EQ(RegQueryValueExA(again, "v", nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);
  RegCloseKey(again);
  EXPECT_EQ(RegDeleteKeyA(parent, "Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Del\\Parent"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExA(parent, "v", nullptr, nullptr, nullptr, &cb), ERROR_KEY_DELETED);
  RegCloseKey(parent);
}

TEST_F(Registry, OldFunctionsWorkOnDefaultValues) {
  // The size argument of 0 is not used as the length: the whole string is stored, as the 5 bytes
  // read back show.
  EXPECT_EQ(RegSetValueA(HKEY_CURRENT_USER, "Old\\Sub", REG_SZ, "text", 0), ERROR_SUCCESS) << "creates the key";
  // Only REG_SZ is accepted here, and the refused call leaves the stored text as it was.
  EXPECT_EQ(RegSetValueA(HKEY_CURRENT_USER, "Old\\Sub", REG_DWORD, "text", 0), ERROR_INVALID_PARAMETER);
  char buf[16];
  LONG cb = sizeof buf;
  EXPECT_EQ(RegQueryValueA(HKEY_CURRENT_USER, "old\\sub", buf, &cb), ERROR_SUCCESS);
  EXPECT_STREQ(buf, "text");
  EXPECT_EQ(cb, 5);
  cb = 2;
  EXPECT_EQ(RegQueryValueA(HKEY_CURRENT_USER, "old\\sub", buf, &cb), ERROR_MORE_DATA);
  EXPECT_EQ(cb, 5);
  cb = sizeof buf;
  // "Old" exists only as the parent made for "Old\\Sub". Its missing default value reads as an
  // empty string with a size of 1, the zero alone.
  EXPECT_EQ(RegQueryValueA(HKEY_CURRENT_USER, "Old", buf, &cb), ERROR_SUCCESS) << "no default value reads as \"\"";
  EXPECT_EQ(cb, 1);
  EXPECT_STREQ(buf, "");

  HKEY same = nullptr;
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "", &same), ERROR_SUCCESS);
  EXPECT_EQ(same, HKEY_CURRENT_USER) << "an empty path hands back the same handle";
  HKEY k = nullptr;
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Old\\Made", &k), ERROR_SUCCESS);
  // A second handle to the same key; each of the two is closed separately.
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Old\\Made", &same), ERROR_SUCCESS);
  RegCloseKey(same);
  RegCloseKey(k);
}

TEST_F(Registry, ResetMakesOpenKeysStale) {
  HKEY k = create("Stale");
  plat::registry_reset();
  DWORD cb = 4;
  EXPECT_EQ(RegQueryValueExA(k, "v", nullptr, nullptr, nullptr, &cb), ERROR_INVALID_HANDLE);
  // Differs from a deleted key, whose handle can still be closed with success: after a reset the
  // handle itself is no longer known.
  EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);
  HKEY k2 = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Stale", 0, KEY_READ, &k2), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, QueryInfoCountsAndMaxima) {
  HKEY k = create("Info");
  RegCloseKey(create("Info\\Short"));
  RegCloseKey(create("Info\\LongerName"));
  set_dword(k, "v", 1);
  const BYTE blob[10] = {};
  RegSetValueExA(k, "blobValue", 0, REG_BINARY, blob, 10);
  DWORD subs, maxsub, vals, maxname, maxdata;
  ASSERT_EQ(RegQueryInfoKeyA(k, nullptr, nullptr, nullptr, &subs, &maxsub, nullptr, &vals, &maxname, &maxdata, nullptr,
                             nullptr),
            ERROR_SUCCESS);
  // Name maxima count characters without the zero: "LongerName" gives 10 and "blobValue" 9. The
  // data maximum is in bytes, the 10 of the blob against 4 for the DWORD.
  EXPECT_EQ(subs, 2u);
  EXPECT_EQ(maxsub, 10u);
  EXPECT_EQ(vals, 2u);
  EXPECT_EQ(maxname, 9u);
  EXPECT_EQ(maxdata, 10u);
  RegCloseKey(k);
}

}  // namespace
