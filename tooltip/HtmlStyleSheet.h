// The renderer's style sheet: rules from a lowercased selector to its declaration text, as
// written. Applying declarations to a style is the renderer's work (it needs the pass's DC).
#pragma once
#include <map>
#include <string>

class HtmlStyleSheet {
 public:
  using Rules = std::map<std::string, std::string>;

  // Empties the sheet, then parses the text; a null text installs the default sheet.
  void Parse(const char* text);
  void LoadDefault();
  // A later rule of the same selector replaces the earlier one; nothing is merged.
  void AddRule(const std::string& selector, const std::string& declarations);
  // The rule's declarations, or an empty text.
  std::string FindRule(const std::string& selector) const;
  const Rules& AllRules() const { return rules; }
  bool Empty() const { return rules.empty(); }

 private:
  Rules rules;
};
