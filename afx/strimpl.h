// Internals shared by the string sources.
#pragma once
#include <afx.h>

template <typename XCHAR>
XCHAR afx_fold_lower(XCHAR ch);

// Appends the printf-style formatting of args to out.
template <typename XCHAR>
void afx_format_append(CStringT<XCHAR>& out, const XCHAR* format, va_list args);
