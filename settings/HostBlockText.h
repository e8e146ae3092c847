// Bounded copies of the zero-terminated texts in the host's block and the option block.
// A text that does not fit its field is cut to the field's capacity less one character and
// always terminated, so no copy reads or writes past a field.
#pragma once
#include <afx.h>

#include <string.h>

// Copies a text of C characters between fields of `capacity` characters; either side may be
// unaligned inside the host's block.
template <class C>
void CopyBoundedText(void* dst, const void* src, size_t capacity) {
  const BYTE* s = static_cast<const BYTE*>(src);
  size_t n = 0;
  for (C c; n + 1 < capacity; ++n) {
    memcpy(&c, s + n * sizeof(C), sizeof(C));
    if (c == 0) break;
  }
  memmove(dst, src, n * sizeof(C));
  const C zero = 0;
  memcpy(static_cast<BYTE*>(dst) + n * sizeof(C), &zero, sizeof(C));
}

inline CString ReadBoundedText(const char* field, size_t capacity = 260) {
  return CString(field, static_cast<int>(strnlen(field, capacity - 1)));
}
