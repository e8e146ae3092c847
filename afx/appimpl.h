// Internals shared by the application sources.
#pragma once
#include <afxwin.h>

// Registers the library's DLL entry with the loader once per module; returns the module's handle.
HINSTANCE afx_register_dll_entry();

// Frees the temporary CWnd, CDC and GDI objects made by the FromHandle functions.
void afx_delete_temp_maps();

// `this` as the compiler cannot assume it to be non-null: the library's GetSafeXxx members
// give NULL for a null pointer, as callers expect.
template <typename T>
const T* afx_opaque(const T* p) {
  asm("" : "+r"(p));
  return p;
}
