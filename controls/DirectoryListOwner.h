// What the owner of a directory list box hears when the person edits the list.
#pragma once

class CDirectoryListOwner {
 public:
  virtual ~CDirectoryListOwner() = default;
  // The list's directories changed, or are about to.
  virtual void OnDirectoryListEdited() = 0;
};
