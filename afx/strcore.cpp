// CStringT: storage, editing, searching and conversion.
#include <afx.h>

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "strimpl.h"

namespace {

// The shared empty string: a header with no allocation followed by zero characters. It is never
// written; every writer first gets a buffer of its own.
alignas(CStringData) const unsigned char g_nilString[sizeof(CStringData) + 8] = {};

// Text always sits directly behind a CStringData header, and an allocation length of 0 marks this
// shared block. Code that frees or writes a header must test for that first. The cast drops const
// only so that m_pszData can hold the address.
template <typename XCHAR>
XCHAR* NilData() {
  return reinterpret_cast<XCHAR*>(const_cast<unsigned char*>(g_nilString) + sizeof(CStringData));
}

template <typename XCHAR>
bool IsWhite(XCHAR ch) {
  // The range from tab to carriage return covers codes 9 to 13. Other Unicode spaces, such as
  // U+00A0, do not count as white.
  return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

template <typename XCHAR>
bool InSet(XCHAR ch, const XCHAR* set) {
  // The set ends at its zero, so a zero character inside a string is never a member.
  for (; *set; ++set)
    if (*set == ch) return true;
  return false;
}

// Returns the length of the leading run whose membership in the set equals `including`. For "ab,c"
// with the set "," and false it gives 2; with true it gives 0.
template <typename XCHAR>
int SpanIn(const XCHAR* p, int n, const XCHAR* set, bool including) {
  int i = 0;
  while (i < n && InSet(p[i], set) == including) ++i;
  return i;
}

}  // namespace

template <typename XCHAR>
XCHAR afx_fold_lower(XCHAR ch) {
  // Folds ASCII letters only, whatever the locale; accented letters pass through unchanged.
  return (ch >= 'A' && ch <= 'Z') ? XCHAR(ch - 'A' + 'a') : ch;
}
template char afx_fold_lower<char>(char);
template char16_t afx_fold_lower<char16_t>(char16_t);

template <typename XCHAR>
CStringT<XCHAR>::CStringT() noexcept : m_pszData(NilData<XCHAR>()) {}

// Delegating to the default constructor gives m_pszData a valid value before SetString reads the
// header. The text is copied, not shared, and an empty source causes no allocation.
template <typename XCHAR>
CStringT<XCHAR>::CStringT(const CStringT& src) : CStringT() {
  SetString(src.m_pszData, src.GetLength());
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(CStringT&& src) noexcept : m_pszData(src.m_pszData) {
  // The source goes back to the shared empty string, so its destructor does not free the block
  // taken over here.
  src.m_pszData = NilData<XCHAR>();
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCXSTR psz) : CStringT() {
  // A pointer value that fits in 16 bits is a resource ID in the MAKEINTRESOURCE manner, not an
  // address. CString(MAKEINTRESOURCE(102)) therefore loads string 102 instead of reading memory at
  // 102.
  if (psz != nullptr && IS_INTRESOURCE(psz)) {
    LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psz)));
    return;
  }
  SetString(psz);
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCXSTR pch, int nLength) : CStringT() {
  SetString(pch, nLength);
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCYSTR psz) : CStringT() {
  if (psz != nullptr && IS_INTRESOURCE(psz)) {
    LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psz)));
    return;
  }
  AssignConverted(psz, CStringT<YCHAR>::Length(psz));
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(PCYSTR pch, int nLength) : CStringT() {
  ENSURE_ARG(nLength >= 0 && (pch != nullptr || nLength == 0));
  AssignConverted(pch, nLength);
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(const CStringT<YCHAR>& src) : CStringT() {
  AssignConverted(src.GetString(), src.GetLength());
}

template <typename XCHAR>
CStringT<XCHAR>::CStringT(XCHAR ch, int nRepeat) : CStringT() {
  ENSURE_ARG(nRepeat >= 0);
  if (nRepeat == 0) return;
  Reserve(nRepeat);
  for (int i = 0; i < nRepeat; ++i) m_pszData[i] = ch;
  SetLength(nRepeat);
}

template <typename XCHAR>
CStringT<XCHAR>::~CStringT() {
  if (GetAllocLength() != 0) free(Header());
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(const CStringT& src) {
  // Self-assignment is skipped, as there is nothing to copy.
  if (this != &src) SetString(src.m_pszData, src.GetLength());
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(CStringT&& src) noexcept {
  if (this != &src) {
    // The old block must be freed before the pointer is overwritten, and the self test above keeps
    // a string from freeing the text it is about to take.
    if (GetAllocLength() != 0) free(Header());
    m_pszData = src.m_pszData;
    src.m_pszData = NilData<XCHAR>();
  }
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(PCXSTR psz) {
  SetString(psz);
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(PCYSTR psz) {
  AssignConverted(psz, CStringT<YCHAR>::Length(psz));
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(const CStringT<YCHAR>& src) {
  AssignConverted(src.GetString(), src.GetLength());
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator=(XCHAR ch) {
  SetString(&ch, 1);
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator+=(const CStringT& src) {
  Append(src.m_pszData, src.GetLength());
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator+=(PCXSTR psz) {
  Append(psz);
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator+=(PCYSTR psz) {
  Append(CStringT(psz));
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator+=(const CStringT<YCHAR>& src) {
  Append(CStringT(src));
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::operator+=(XCHAR ch) {
  Append(&ch, 1);
  return *this;
}

template <typename XCHAR>
int CStringT<XCHAR>::Length(PCXSTR psz) noexcept {
  if (psz == nullptr) return 0;
  size_t n = 0;
  while (psz[n]) ++n;
  // Lengths are held as int, so a longer text is clamped to INT_MAX.
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// On return the string owns a private block with room for nLength characters and a terminator, and
// its text is kept. This holds even for 0, where the shared empty string is replaced by a real
// buffer. The block may move, so pointers into the old text must be worked out again afterwards.
template <typename XCHAR>
void CStringT<XCHAR>::Reserve(int nLength) {
  ENSURE_ARG(nLength >= 0);
  const int alloc = GetAllocLength();
  if (alloc != 0 && nLength <= alloc) return;
  // Keeps the header plus nLength + 1 characters within INT_MAX bytes, so the size computed below
  // cannot overflow.
  if (static_cast<size_t>(nLength) > (static_cast<size_t>(INT_MAX) - sizeof(CStringData)) / sizeof(XCHAR) - 1)
    AfxThrowMemoryException();
  // Grow by half again so that repeated appends stay linear.
  size_t want = static_cast<size_t>(nLength);
  // With 100 characters allocated, a request for 101 gets 150, while a request for 200 gets
  // exactly 200.
  if (alloc != 0 && want < static_cast<size_t>(alloc) + alloc / 2) want = static_cast<size_t>(alloc) + alloc / 2;
  // Seven characters and the terminator make a smallest block of eight.
  if (want < 7) want = 7;
  const size_t limit = (static_cast<size_t>(INT_MAX) - sizeof(CStringData)) / sizeof(XCHAR) - 1;
  // Growing by half may pass the limit even when the request itself does not.
  if (want > limit) want = limit;
  const size_t bytes = sizeof(CStringData) + (want + 1) * sizeof(XCHAR);
  CStringData* h;
  if (alloc != 0) {
    // If realloc fails, the old block is untouched and m_pszData still points to it, so the string
    // stays intact when the exception leaves.
    h = static_cast<CStringData*>(realloc(Header(), bytes));
    if (h == nullptr) AfxThrowMemoryException();
  } else {
    h = static_cast<CStringData*>(malloc(bytes));
    if (h == nullptr) AfxThrowMemoryException();
    const int len = GetLength();
    // The terminator is copied too, so the new block is a valid string before anyone calls
    // SetLength.
    memcpy(h + 1, m_pszData, (static_cast<size_t>(len) + 1) * sizeof(XCHAR));
    h->nDataLength = len;
    h->nLocks = 0;
    h->nReserved = 0;
  }
  // The recorded capacity leaves out the terminator's place.
  h->nAllocLength = static_cast<int>(want);
  m_pszData = reinterpret_cast<XCHAR*>(h + 1);
}

// Does not check the capacity: callers must have reserved nLength characters first. Without that
// step a string on the shared block would silently keep length 0.
template <typename XCHAR>
void CStringT<XCHAR>::SetLength(int nLength) noexcept {
  if (GetAllocLength() == 0) return;  // the shared empty string stays as it is
  Header()->nDataLength = nLength;
  m_pszData[nLength] = 0;
}

// Gives the memory back, whereas SetLength(0) keeps the buffer for reuse.
template <typename XCHAR>
void CStringT<XCHAR>::Empty() noexcept {
  if (GetAllocLength() != 0) free(Header());
  m_pszData = NilData<XCHAR>();
}

template <typename XCHAR>
void CStringT<XCHAR>::SetString(PCXSTR psz) {
  SetString(psz, Length(psz));
}

template <typename XCHAR>
void CStringT<XCHAR>::SetString(PCXSTR psz, int nLength) {
  ENSURE_ARG(nLength >= 0 && (psz != nullptr || nLength == 0));
  if (nLength == 0) {
    SetLength(0);
    return;
  }
  // The source may lie inside this string's own buffer.
  const bool inside = psz >= m_pszData && psz <= m_pszData + GetLength();
  // The offset has to be taken before Reserve, which may move the block and leave psz dangling.
  const ptrdiff_t offset = psz - m_pszData;
  Reserve(nLength);
  if (inside) psz = m_pszData + offset;
  // Source and target may overlap, so memcpy would not do. On "abcdef", passing a pointer to its
  // "c" with length 3 leaves "cde".
  memmove(m_pszData, psz, static_cast<size_t>(nLength) * sizeof(XCHAR));
  SetLength(nLength);
}

template <typename XCHAR>
void CStringT<XCHAR>::Append(PCXSTR psz) {
  Append(psz, Length(psz));
}

template <typename XCHAR>
void CStringT<XCHAR>::Append(PCXSTR psz, int nLength) {
  ENSURE_ARG(nLength >= 0 && (psz != nullptr || nLength == 0));
  if (nLength == 0) return;
  const int len = GetLength();
  // Tested by subtraction, because len + nLength could already overflow an int.
  if (nLength > INT_MAX - len) AfxThrowMemoryException();
  const bool inside = psz >= m_pszData && psz <= m_pszData + len;
  const ptrdiff_t offset = psz - m_pszData;
  Reserve(len + nLength);
  // This makes appending a string to itself work: "ab" grows, psz is pointed at the new block, and
  // the result is "abab".
  if (inside) psz = m_pszData + offset;
  memmove(m_pszData + len, psz, static_cast<size_t>(nLength) * sizeof(XCHAR));
  SetLength(len + nLength);
}

template <typename XCHAR>
void CStringT<XCHAR>::AssignConverted(PCYSTR psz, int nLength) {
  // A null source or a length of zero or less clears the text but keeps any buffer.
  if (psz == nullptr || nLength <= 0) {
    SetLength(0);
    return;
  }
  int n;
  if constexpr (std::is_same_v<XCHAR, char16_t>) {
    // The first call only measures, since one character can need more than one byte in the ANSI
    // code page and n may differ from nLength. The length is passed explicitly, so n counts no
    // terminator; SetLength adds it. A failed conversion gives n = 0 and so an empty string.
    n = MultiByteToWideChar(CP_ACP, 0, psz, nLength, nullptr, 0);
    Reserve(n);
    MultiByteToWideChar(CP_ACP, 0, psz, nLength, m_pszData, n);
  } else {
    n = WideCharToMultiByte(CP_ACP, 0, psz, nLength, nullptr, 0, nullptr, nullptr);
    Reserve(n);
    WideCharToMultiByte(CP_ACP, 0, psz, nLength, m_pszData, n, nullptr, nullptr);
  }
  SetLength(n);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Concat(PCXSTR a, int na, PCXSTR b, int nb) {
  CStringT s;
  if (nb > INT_MAX - na) AfxThrowMemoryException();
  if (na + nb == 0) return s;
  // The result has a fresh block of its own, so plain memcpy cannot overlap with a or b.
  s.Reserve(na + nb);
  memcpy(s.m_pszData, a, static_cast<size_t>(na) * sizeof(XCHAR));
  memcpy(s.m_pszData + na, b, static_cast<size_t>(nb) * sizeof(XCHAR));
  s.SetLength(na + nb);
  return s;
}

template <typename XCHAR>
XCHAR CStringT<XCHAR>::GetAt(int iChar) const {
  // The index may equal the length, which reads the terminating zero.
  ENSURE_ARG(iChar >= 0 && iChar <= GetLength());
  return m_pszData[iChar];
}

template <typename XCHAR>
void CStringT<XCHAR>::SetAt(int iChar, XCHAR ch) {
  // Unlike GetAt this excludes the terminator. It also shields the shared empty string, whose
  // length of 0 admits no index.
  ENSURE_ARG(iChar >= 0 && iChar < GetLength());
  m_pszData[iChar] = ch;
}

template <typename XCHAR>
int CStringT<XCHAR>::Compare(PCXSTR psz) const {
  ENSURE_ARG(psz != nullptr);
  // Compares as unsigned, so that where char is signed a byte such as 0xE9 still sorts after 'z'
  // and not before it.
  typedef std::make_unsigned_t<XCHAR> U;
  const XCHAR* a = m_pszData;
  for (;; ++a, ++psz) {
    const U ca = static_cast<U>(*a), cb = static_cast<U>(*psz);
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both texts end here at their first zero, so anything behind an embedded zero is not
    // compared.
    if (ca == 0) return 0;
  }
}

template <typename XCHAR>
int CStringT<XCHAR>::CompareNoCase(PCXSTR psz) const {
  ENSURE_ARG(psz != nullptr);
  typedef std::make_unsigned_t<XCHAR> U;
  const XCHAR* a = m_pszData;
  for (;; ++a, ++psz) {
    // Folding to lower case also affects the order: '_' (95) sorts before 'A', which is compared
    // as 'a' (97), while Compare puts it after 'A' (65).
    const U ca = static_cast<U>(afx_fold_lower(*a)), cb = static_cast<U>(afx_fold_lower(*psz));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Mid(int iFirst, int nCount) const {
  if (iFirst < 0) iFirst = 0;
  if (nCount < 0) nCount = 0;
  // Guards the sum below against overflow; Mid(1, INT_MAX) throws instead of returning the rest.
  if (nCount > INT_MAX - iFirst) AfxThrowInvalidArgException();
  const int len = GetLength();
  if (iFirst + nCount > len) nCount = len - iFirst;
  // Must follow the clamp above, which goes negative for a start past the end. Mid(5, 2) on "abc"
  // first gets nCount = -2 and is set to 0 here.
  if (iFirst > len) nCount = 0;
  if (iFirst == 0 && nCount == len) return *this;
  return CStringT(m_pszData + iFirst, nCount);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Left(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount >= GetLength()) return *this;
  return CStringT(m_pszData, nCount);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Right(int nCount) const {
  if (nCount < 0) nCount = 0;
  const int len = GetLength();
  if (nCount >= len) return *this;
  // The last nCount characters start at len - nCount, so Right(2) of "abcde" starts at index 3 and
  // gives "de".
  return CStringT(m_pszData + len - nCount, nCount);
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::SpanIncluding(PCXSTR pszCharSet) const {
  ENSURE_ARG(pszCharSet != nullptr);
  return Left(SpanIn(m_pszData, GetLength(), pszCharSet, true));
}

template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::SpanExcluding(PCXSTR pszCharSet) const {
  ENSURE_ARG(pszCharSet != nullptr);
  return Left(SpanIn(m_pszData, GetLength(), pszCharSet, false));
}

// Returns the next token and moves iStart just past the delimiter that ended it. On "a,,b" with
// "," the first call gives "a" and iStart 2; the second skips the other comma and gives "b" and
// iStart 5; the third gives an empty string and -1. Runs of delimiters yield no empty tokens, and
// the -1 must not be passed back in.
template <typename XCHAR>
CStringT<XCHAR> CStringT<XCHAR>::Tokenize(PCXSTR pszTokens, int& iStart) const {
  ENSURE_ARG(iStart >= 0);
  const int len = GetLength();
  if (pszTokens == nullptr || *pszTokens == 0) {
    // Without delimiters the rest is one token, and the position is left where it is.
    if (iStart < len) return CStringT(m_pszData + iStart);
  } else if (iStart < len) {
    const int skip = SpanIn(m_pszData + iStart, len - iStart, pszTokens, true);
    if (iStart + skip < len) {
      const int from = iStart + skip;
      const int count = SpanIn(m_pszData + from, len - from, pszTokens, false);
      iStart = from + count + 1;
      return Mid(from, count);
    }
  }
  iStart = -1;
  return CStringT();
}

template <typename XCHAR>
int CStringT<XCHAR>::Find(XCHAR ch, int iStart) const noexcept {
  const int len = GetLength();
  if (iStart < 0 || iStart >= len) return -1;
  for (int i = iStart; i < len; ++i)
    if (m_pszData[i] == ch) return i;
  return -1;
}

template <typename XCHAR>
int CStringT<XCHAR>::Find(PCXSTR pszSub, int iStart) const noexcept {
  if (pszSub == nullptr) return -1;
  const int len = GetLength();
  // A start equal to the length is allowed here, unlike in the character search: an empty pszSub
  // is found there, so searching "abc" from 3 returns 3.
  if (iStart < 0 || iStart > len) return -1;
  const int n = Length(pszSub);
  for (int i = iStart; i + n <= len; ++i)
    if (memcmp(m_pszData + i, pszSub, static_cast<size_t>(n) * sizeof(XCHAR)) == 0) return i;
  return -1;
}

template <typename XCHAR>
int CStringT<XCHAR>::ReverseFind(XCHAR ch) const noexcept {
  // For an empty string i starts at -1 and the loop does not run.
  for (int i = GetLength() - 1; i >= 0; --i)
    if (m_pszData[i] == ch) return i;
  return -1;
}

template <typename XCHAR>
int CStringT<XCHAR>::FindOneOf(PCXSTR pszCharSet) const noexcept {
  if (pszCharSet == nullptr) return -1;
  const int len = GetLength();
  for (int i = 0; i < len; ++i)
    if (InSet(m_pszData[i], pszCharSet)) return i;
  return -1;
}

template <typename XCHAR>
int CStringT<XCHAR>::Replace(XCHAR chOld, XCHAR chNew) {
  int count = 0;
  const int len = GetLength();
  for (int i = 0; i < len; ++i)
    if (m_pszData[i] == chOld) ++count;
  // Replacing a character by itself reports 0, although matches were counted.
  if (count == 0 || chOld == chNew) return 0;
  for (int i = 0; i < len; ++i)
    if (m_pszData[i] == chOld) m_pszData[i] = chNew;
  return count;
}

template <typename XCHAR>
int CStringT<XCHAR>::Replace(PCXSTR pszOld, PCXSTR pszNew) {
  const int nOld = Length(pszOld);
  // An empty search text would match everywhere without moving the loop forward.
  if (nOld == 0) return 0;
  const int nNew = Length(pszNew);
  const int len = GetLength();
  CStringT out;
  int count = 0, from = 0;
  // The search resumes behind each match in the old text, so matches do not overlap and inserted
  // text is not searched again. Replacing "aa" by "b" in "aaa" gives "ba" and a count of 1. A null
  // pszNew has length 0 and simply removes the matches.
  for (int i = Find(pszOld); i >= 0; i = Find(pszOld, i + nOld)) {
    out.Append(m_pszData + from, i - from);
    // pszNew may point into this string; it stays valid because only `out` is written here.
    out.Append(pszNew, nNew);
    from = i + nOld;
    ++count;
  }
  if (count == 0) return 0;
  // Adds what follows the last match.
  out.Append(m_pszData + from, len - from);
  *this = static_cast<CStringT&&>(out);
  return count;
}

template <typename XCHAR>
int CStringT<XCHAR>::Remove(XCHAR chRemove) {
  const int len = GetLength();
  int j = 0;
  // Compacts in place: j never passes i, so no unread character is overwritten. Removing 'a' from
  // "banana" leaves "bnn" and returns 3.
  for (int i = 0; i < len; ++i)
    if (m_pszData[i] != chRemove) m_pszData[j++] = m_pszData[i];
  SetLength(j);
  return len - j;
}

template <typename XCHAR>
int CStringT<XCHAR>::Insert(int iIndex, XCHAR ch) {
  // The temporary lives until the call ends, so its pointer stays valid. A zero character has
  // length 0 as text and inserts nothing.
  return Insert(iIndex, CStringT(ch, 1).GetString());
}

template <typename XCHAR>
int CStringT<XCHAR>::Insert(int iIndex, PCXSTR psz) {
  const int len = GetLength();
  if (iIndex < 0) iIndex = 0;
  if (iIndex > len) iIndex = len;
  const int n = Length(psz);
  if (n == 0) return len;
  // The tail must be saved before Truncate puts a terminator over its first character. Inserting
  // "cd" at 2 in "abef" saves "ef", cuts to "ab", then appends both parts.
  const CStringT tail(m_pszData + iIndex, len - iIndex);
  const CStringT ins(psz, n);  // psz may point into this string
  Truncate(iIndex);
  Append(ins);
  Append(tail);
  return GetLength();
}

template <typename XCHAR>
int CStringT<XCHAR>::Delete(int iIndex, int nCount) {
  if (iIndex < 0) iIndex = 0;
  if (nCount < 0) nCount = 0;
  const int len = GetLength();
  if (nCount > INT_MAX - iIndex) AfxThrowInvalidArgException();
  // For an index past the end this goes negative, and the test below then leaves the text alone.
  if (iIndex + nCount > len) nCount = len - iIndex;
  if (nCount > 0) {
    // Closes the gap without moving the terminator, which SetLength writes afterwards.
    memmove(m_pszData + iIndex, m_pszData + iIndex + nCount,
            static_cast<size_t>(len - iIndex - nCount) * sizeof(XCHAR));
    SetLength(len - nCount);
  }
  return GetLength();
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeLower() {
  for (int i = 0; i < GetLength(); ++i) m_pszData[i] = afx_fold_lower(m_pszData[i]);
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeUpper() {
  // Covers ASCII letters only, like afx_fold_lower.
  for (int i = 0; i < GetLength(); ++i)
    if (m_pszData[i] >= 'a' && m_pszData[i] <= 'z') m_pszData[i] = XCHAR(m_pszData[i] - 'a' + 'A');
  return *this;
}

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::MakeReverse() {
  for (int i = 0, j = GetLength() - 1; i < j; ++i, --j) {
    const XCHAR t = m_pszData[i];
    m_pszData[i] = m_pszData[j];
    m_pszData[j] = t;
  }
  return *this;
}

namespace {

// Trims the characters for which `drop` holds from either end of s.
template <typename XCHAR, typename Pred>
void TrimWith(CStringT<XCHAR>& s, bool left, bool right, Pred drop) {
  // The pointer, and a target set that lies inside s, are read only until both ends are found;
  // nothing changes s before that.
  const XCHAR* p = s.GetString();
  int from = 0, to = s.GetLength();
  if (left)
    while (from < to && drop(p[from])) ++from;
  if (right)
    while (to > from && drop(p[to - 1])) --to;
  if (from == 0 && to == s.GetLength()) return;
  // The tail goes first, because deleting the front would shift the position `to`. For "  hi "
  // from is 2 and to is 4: Delete(4, 1) and Delete(0, 2) leave "hi".
  s.Delete(to, s.GetLength() - to);
  s.Delete(0, from);
}

}  // namespace

template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim() {
  TrimWith(*this, true, true, IsWhite<XCHAR>);
  return *this;
}
template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim(XCHAR chTarget) {
  TrimWith(*this, true, true, [chTarget](XCHAR c) { return c == chTarget; });
  return *this;
}
template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::Trim(PCXSTR pszTargets) {
  // A null set trims nothing.
  if (pszTargets != nullptr) TrimWith(*this, true, true, [pszTargets](XCHAR c) { return InSet(c, pszTargets); });
  return *this;
}
template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft() {
  TrimWith(*this, true, false, IsWhite<XCHAR>);
  return *this;
}
template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft(XCHAR chTarget) {
  TrimWith(*this, true, false, [chTarget](XCHAR c) { return c == chTarget; });
  return *this;
}
template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimLeft(PCXSTR pszTargets) {
  if (pszTargets != nullptr) TrimWith(*this, true, false, [pszTargets](XCHAR c) { return InSet(c, pszTargets); });
  return *this;
}
template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight() {
  TrimWith(*this, false, true, IsWhite<XCHAR>);
  return *this;
}
template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight(XCHAR chTarget) {
  TrimWith(*this, false, true, [chTarget](XCHAR c) { return c == chTarget; });
  return *this;
}
template <typename XCHAR>
CStringT<XCHAR>& CStringT<XCHAR>::TrimRight(PCXSTR pszTargets) {
  if (pszTargets != nullptr) TrimWith(*this, false, true, [pszTargets](XCHAR c) { return InSet(c, pszTargets); });
  return *this;
}

template <typename XCHAR>
void CStringT<XCHAR>::Format(PCXSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

template <typename XCHAR>
void CStringT<XCHAR>::FormatV(PCXSTR pszFormat, va_list args) {
  ENSURE_ARG(pszFormat != nullptr);
  // Building the result apart keeps this string readable as an argument, as in s.Format("<%s>",
  // s.GetString()).
  CStringT out;
  afx_format_append(out, pszFormat, args);
  *this = static_cast<CStringT&&>(out);
}

template <typename XCHAR>
void CStringT<XCHAR>::AppendFormat(PCXSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AppendFormatV(pszFormat, args);
  va_end(args);
}

template <typename XCHAR>
void CStringT<XCHAR>::AppendFormatV(PCXSTR pszFormat, va_list args) {
  ENSURE_ARG(pszFormat != nullptr);
  CStringT out;  // the arguments may point into this string
  afx_format_append(out, pszFormat, args);
  Append(out);
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBuffer() {
  // Even an empty string gets a private block here, so callers never write to the shared one.
  // Their writes do not update the stored length; ReleaseBuffer does that.
  Reserve(GetLength());
  return m_pszData;
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBuffer(int nMinBufferLength) {
  ENSURE_ARG(nMinBufferLength >= 0);
  // Asking for less than the current length does not cut the text.
  Reserve(nMinBufferLength > GetLength() ? nMinBufferLength : GetLength());
  return m_pszData;
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::GetBufferSetLength(int nLength) {
  ENSURE_ARG(nLength >= 0);
  Reserve(nLength);
  // Unlike GetBuffer this sets the length at once: a smaller value cuts the text, and a larger one
  // exposes characters the caller has yet to fill.
  SetLength(nLength);
  return m_pszData;
}

template <typename XCHAR>
void CStringT<XCHAR>::ReleaseBuffer(int nNewLength) {
  const int alloc = GetAllocLength();
  if (nNewLength == -1) {
    // Never read past the allocation, even when the caller forgot the terminating zero.
    nNewLength = 0;
    while (nNewLength < alloc && m_pszData[nNewLength]) ++nNewLength;
  }
  ReleaseBufferSetLength(nNewLength);
}

template <typename XCHAR>
void CStringT<XCHAR>::ReleaseBufferSetLength(int nNewLength) {
  // The shared empty string has capacity 0, so it accepts only a length of 0.
  ENSURE_ARG(nNewLength >= 0 && nNewLength <= GetAllocLength());
  SetLength(nNewLength);
}

template <typename XCHAR>
typename CStringT<XCHAR>::PXSTR CStringT<XCHAR>::LockBuffer() {
  // GetBuffer must come first, as it ensures a private header; the lock count must not be written
  // to the shared one.
  PXSTR p = GetBuffer();
  ++Header()->nLocks;
  return p;
}

template <typename XCHAR>
void CStringT<XCHAR>::UnlockBuffer() noexcept {
  if (GetAllocLength() != 0 && Header()->nLocks > 0) --Header()->nLocks;
}

template <typename XCHAR>
void CStringT<XCHAR>::Preallocate(int nLength) {
  ENSURE_ARG(nLength >= 0);
  Reserve(nLength);
}

template <typename XCHAR>
void CStringT<XCHAR>::FreeExtra() {
  if (GetAllocLength() == 0) return;
  // An empty string needs no block at all and returns to the shared one.
  if (GetLength() == 0) {
    Empty();
    return;
  }
  // A fresh copy reserves just its length, or 7 if that is more, without growth room. The move
  // then frees the larger block.
  CStringT copy(m_pszData, GetLength());
  *this = static_cast<CStringT&&>(copy);
}

template <typename XCHAR>
void CStringT<XCHAR>::Truncate(int nNewLength) {
  // Can only shorten the text; the buffer keeps its size.
  ENSURE_ARG(nNewLength >= 0 && nNewLength <= GetLength());
  SetLength(nNewLength);
}

// The member bodies are defined in this source file, so both character types are instantiated here
// for other files to link against.
template class CStringT<char>;
template class CStringT<char16_t>;
