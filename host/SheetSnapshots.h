// Shows every page of an open property sheet in turn, saves each as a PNG file, then closes
// the sheet with Cancel. Driven by a timer of the host's window, so that every page has painted
// before it is saved (timers come after paints).
#pragma once
#include <windows.h>

#include <stdio.h>

#include <string>
#include <vector>

class SheetSnapshots {
 public:
  SheetSnapshots(std::string folder, FILE* out) : folder_(std::move(folder)), out_(out) {}

  void SetSheet(HWND sheet) { sheet_ = sheet; }
  // One step. False once there is nothing more to do: the sheet was told to close, or it
  // never came.
  bool Step();
  const std::vector<std::string>& Files() const { return files_; }

 private:
  bool Save(const std::u16string& caption);
  void Close();

  std::string folder_;
  FILE* out_;
  HWND sheet_ = nullptr;
  int page_ = -1;  // the page shown for the next picture; -1 before the first
  int waited_ = 0;
  std::vector<std::string> files_;
};
