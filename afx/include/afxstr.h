// The class library's strings: CStringA (narrow, code page 1252), CStringW (UTF-16) and CString,
// which is the narrow one in this ANSI build. Conversions between the two go through CP_ACP.
//
// A string object is one pointer to its characters; the length and the allocation live in a
// header just before them, so a CString passed where a character pointer is expected is that
// pointer.
#pragma once
#include <windows.h>

#include <stdarg.h>

#include <type_traits>

struct CStringData {
  int nDataLength;  // characters, not counting the terminating zero
  int nAllocLength;  // characters that fit, not counting the terminating zero; 0 for the shared empty string
  int nLocks;
  int nReserved;
};

template <typename XCHAR>
class CStringT {
 public:
  typedef XCHAR XCHAR_T;
  typedef std::conditional_t<std::is_same_v<XCHAR, char>, char16_t, char> YCHAR;
  typedef XCHAR* PXSTR;
  typedef const XCHAR* PCXSTR;
  typedef YCHAR* PYSTR;
  typedef const YCHAR* PCYSTR;

  CStringT() noexcept;
  CStringT(const CStringT& src);
  CStringT(CStringT&& src) noexcept;
  // A pointer below 0x10000 (MAKEINTRESOURCE) loads that string resource, as the library does.
  CStringT(PCXSTR psz);
  CStringT(PCXSTR pch, int nLength);
  CStringT(PCYSTR psz);
  CStringT(PCYSTR pch, int nLength);
  CStringT(const CStringT<YCHAR>& src);
  explicit CStringT(XCHAR ch, int nRepeat = 1);
  CStringT(const unsigned char* psz) : CStringT(reinterpret_cast<const char*>(psz)) {}
  ~CStringT();

  CStringT& operator=(const CStringT& src);
  CStringT& operator=(CStringT&& src) noexcept;
  CStringT& operator=(PCXSTR psz);
  CStringT& operator=(PCYSTR psz);
  CStringT& operator=(const CStringT<YCHAR>& src);
  CStringT& operator=(XCHAR ch);
  CStringT& operator=(const unsigned char* psz) { return *this = reinterpret_cast<const char*>(psz); }

  CStringT& operator+=(const CStringT& src);
  CStringT& operator+=(PCXSTR psz);
  CStringT& operator+=(PCYSTR psz);
  CStringT& operator+=(const CStringT<YCHAR>& src);
  CStringT& operator+=(XCHAR ch);

  int GetLength() const noexcept { return Header()->nDataLength; }
  int GetAllocLength() const noexcept { return Header()->nAllocLength; }
  bool IsEmpty() const noexcept { return GetLength() == 0; }
  void Empty() noexcept;
  PCXSTR GetString() const noexcept { return m_pszData; }
  operator PCXSTR() const noexcept { return m_pszData; }

  // Index GetLength() reads the terminating zero; beyond it throws CInvalidArgException.
  XCHAR GetAt(int iChar) const;
  XCHAR operator[](int iChar) const { return GetAt(iChar); }
  void SetAt(int iChar, XCHAR ch);

  void SetString(PCXSTR psz);
  void SetString(PCXSTR psz, int nLength);
  void Append(PCXSTR psz);
  void Append(PCXSTR psz, int nLength);
  void Append(const CStringT& str) { Append(str.m_pszData, str.GetLength()); }
  void AppendChar(XCHAR ch) { Append(&ch, 1); }

  int Compare(PCXSTR psz) const;
  int CompareNoCase(PCXSTR psz) const;
  int Collate(PCXSTR psz) const { return Compare(psz); }
  int CollateNoCase(PCXSTR psz) const { return CompareNoCase(psz); }

  CStringT Mid(int iFirst) const { return Mid(iFirst, GetLength() - iFirst); }
  CStringT Mid(int iFirst, int nCount) const;
  CStringT Left(int nCount) const;
  CStringT Right(int nCount) const;
  CStringT SpanIncluding(PCXSTR pszCharSet) const;
  CStringT SpanExcluding(PCXSTR pszCharSet) const;
  CStringT Tokenize(PCXSTR pszTokens, int& iStart) const;

  int Find(XCHAR ch, int iStart = 0) const noexcept;
  int Find(PCXSTR pszSub, int iStart = 0) const noexcept;
  int ReverseFind(XCHAR ch) const noexcept;
  int FindOneOf(PCXSTR pszCharSet) const noexcept;

  int Replace(XCHAR chOld, XCHAR chNew);
  int Replace(PCXSTR pszOld, PCXSTR pszNew);
  int Remove(XCHAR chRemove);
  int Insert(int iIndex, XCHAR ch);
  int Insert(int iIndex, PCXSTR psz);
  int Delete(int iIndex, int nCount = 1);

  // Case mapping and case-blind comparison fold A-Z only, as the C locale does.
  CStringT& MakeLower();
  CStringT& MakeUpper();
  CStringT& MakeReverse();

  // White space is space, tab, line feed, vertical tab, form feed and carriage return.
  CStringT& Trim();
  CStringT& Trim(XCHAR chTarget);
  CStringT& Trim(PCXSTR pszTargets);
  CStringT& TrimLeft();
  CStringT& TrimLeft(XCHAR chTarget);
  CStringT& TrimLeft(PCXSTR pszTargets);
  CStringT& TrimRight();
  CStringT& TrimRight(XCHAR chTarget);
  CStringT& TrimRight(PCXSTR pszTargets);

  // printf-style formatting with the platform's sizes: %ld is 32 bits, %I64d and %lld 64 bits.
  // In a narrow format %s is narrow text and %S wide text; in a wide format the other way round.
  void Format(PCXSTR pszFormat, ...);
  void FormatV(PCXSTR pszFormat, va_list args);
  void AppendFormat(PCXSTR pszFormat, ...);
  void AppendFormatV(PCXSTR pszFormat, va_list args);
  void Format(UINT nFormatID, ...);
  void AppendFormat(UINT nFormatID, ...);

  // From the string table of the resource module; FALSE (and the string unchanged) if absent.
  BOOL LoadString(UINT nID);
  BOOL LoadString(HINSTANCE hInstance, UINT nID);

  PXSTR GetBuffer();
  PXSTR GetBuffer(int nMinBufferLength);
  PXSTR GetBufferSetLength(int nLength);
  // -1: the new length is up to the first zero character.
  void ReleaseBuffer(int nNewLength = -1);
  void ReleaseBufferSetLength(int nNewLength);
  PXSTR LockBuffer();
  void UnlockBuffer() noexcept;
  void Preallocate(int nLength);
  void FreeExtra();
  void Truncate(int nNewLength);

  friend CStringT operator+(const CStringT& a, const CStringT& b) { return Concat(a, a.GetLength(), b, b.GetLength()); }
  friend CStringT operator+(const CStringT& a, PCXSTR b) { return Concat(a, a.GetLength(), b, Length(b)); }
  friend CStringT operator+(PCXSTR a, const CStringT& b) { return Concat(a, Length(a), b, b.GetLength()); }
  friend CStringT operator+(const CStringT& a, XCHAR b) { return Concat(a, a.GetLength(), &b, 1); }
  friend CStringT operator+(XCHAR a, const CStringT& b) { return Concat(&a, 1, b, b.GetLength()); }

  friend bool operator==(const CStringT& a, const CStringT& b) { return a.Compare(b) == 0; }
  friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(PCXSTR a, const CStringT& b) { return b.Compare(a) == 0; }
  friend bool operator==(const CStringT& a, XCHAR b) { return a.GetLength() == 1 && a.m_pszData[0] == b; }
  friend bool operator==(XCHAR a, const CStringT& b) { return b == a; }
  friend bool operator!=(const CStringT& a, const CStringT& b) { return !(a == b); }
  friend bool operator!=(const CStringT& a, PCXSTR b) { return !(a == b); }
  friend bool operator!=(PCXSTR a, const CStringT& b) { return !(a == b); }
  friend bool operator!=(const CStringT& a, XCHAR b) { return !(a == b); }
  friend bool operator!=(XCHAR a, const CStringT& b) { return !(a == b); }
  friend bool operator<(const CStringT& a, const CStringT& b) { return a.Compare(b) < 0; }
  friend bool operator<(const CStringT& a, PCXSTR b) { return a.Compare(b) < 0; }
  friend bool operator<(PCXSTR a, const CStringT& b) { return b.Compare(a) > 0; }
  friend bool operator>(const CStringT& a, const CStringT& b) { return a.Compare(b) > 0; }
  friend bool operator>(const CStringT& a, PCXSTR b) { return a.Compare(b) > 0; }
  friend bool operator>(PCXSTR a, const CStringT& b) { return b.Compare(a) < 0; }
  friend bool operator<=(const CStringT& a, const CStringT& b) { return a.Compare(b) <= 0; }
  friend bool operator<=(const CStringT& a, PCXSTR b) { return a.Compare(b) <= 0; }
  friend bool operator<=(PCXSTR a, const CStringT& b) { return b.Compare(a) >= 0; }
  friend bool operator>=(const CStringT& a, const CStringT& b) { return a.Compare(b) >= 0; }
  friend bool operator>=(const CStringT& a, PCXSTR b) { return a.Compare(b) >= 0; }
  friend bool operator>=(PCXSTR a, const CStringT& b) { return b.Compare(a) <= 0; }

  static int Length(PCXSTR psz) noexcept;

 private:
  CStringData* Header() const noexcept { return reinterpret_cast<CStringData*>(m_pszData) - 1; }
  // Makes room for nLength characters, keeping the current ones; the length is unchanged.
  void Reserve(int nLength);
  void SetLength(int nLength) noexcept;
  void AssignConverted(PCYSTR psz, int nLength);
  static CStringT Concat(PCXSTR a, int na, PCXSTR b, int nb);

  PXSTR m_pszData;
};

extern template class CStringT<char>;
extern template class CStringT<char16_t>;

typedef CStringT<char> CStringA;
typedef CStringT<char16_t> CStringW;
typedef CStringA CString;
