// CStringT's string-resource members.
#include <afxwin.h>

#include "strimpl.h"

// Looks the string up in the module that AfxGetResourceHandle names.
template <typename XCHAR>
BOOL CStringT<XCHAR>::LoadString(UINT nID) {
  return LoadString(AfxGetResourceHandle(), nID);
}

// Returns FALSE and leaves this string unchanged when the resource is missing or empty, since both
// give a length of 0.
template <typename XCHAR>
BOOL CStringT<XCHAR>::LoadString(HINSTANCE hInstance, UINT nID) {
  // A zero buffer size asks for a pointer to the resource's own text and its length.
  const WCHAR* text = nullptr;
  const int length = ::LoadStringW(hInstance, nID, reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || text == nullptr) return FALSE;
  // The resource text has no terminator of its own, so the length must go with it. The narrow
  // string goes through the converting constructor.
  if constexpr (std::is_same_v<XCHAR, char16_t>)
    SetString(text, length);
  else
    *this = CStringT(text, length);
  return TRUE;
}

// The format comes from the string table; a failed load leaves it empty.
template <typename XCHAR>
void CStringT<XCHAR>::Format(UINT nFormatID, ...) {
  CStringT format;
  format.LoadString(nFormatID);
  va_list args;
  va_start(args, nFormatID);
  FormatV(format, args);
  va_end(args);
}

// Loads the format as Format does, but passes it to AppendFormatV.
template <typename XCHAR>
void CStringT<XCHAR>::AppendFormat(UINT nFormatID, ...) {
  CStringT format;
  format.LoadString(nFormatID);
  va_list args;
  va_start(args, nFormatID);
  AppendFormatV(format, args);
  va_end(args);
}

// These members are defined in this source, so they are instantiated here for both character
// types.
template BOOL CStringT<char>::LoadString(UINT);
template BOOL CStringT<char>::LoadString(HINSTANCE, UINT);
template void CStringT<char>::Format(UINT, ...);
template void CStringT<char>::AppendFormat(UINT, ...);
template BOOL CStringT<char16_t>::LoadString(UINT);
template BOOL CStringT<char16_t>::LoadString(HINSTANCE, UINT);
template void CStringT<char16_t>::Format(UINT, ...);
template void CStringT<char16_t>::AppendFormat(UINT, ...);
