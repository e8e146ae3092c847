// The stand-in host's settings block: its defaults, its file, and the names of the fields it
// holds, so that the host can say which options the person changed.
#pragma once
#include <ArdentixOptions.h>

#include <string>
#include <vector>

struct HostField {
  // How the block holds the field. Negated fields hold the opposite sense of their option;
  // values are reported in the option's sense.
  enum Kind { Byte, ByteNegated, Int32, Int32Negated, Color, WideText, Text };
  const char* Name;
  size_t Offset;
  Kind Type;
};

// Every field of the block by name: the option fields at the offsets the module maps them to,
// then the block's own named fields.
const std::vector<HostField>& HostFields();

// A field's value as text: a number, a colour as 0x00BBGGRR, or a quoted text.
std::string FieldValue(const HostSettingsBlock& block, const HostField& field);

struct FieldChange {
  std::string Name;  // a field's name, or "bytes 0xFROM-0xTO" for bytes outside every field
  std::string Before, After;
};
// What differs between two blocks, field by field in the order of HostFields, then the bytes
// outside every field.
std::vector<FieldChange> ChangedFields(const HostSettingsBlock& before, const HostSettingsBlock& after);

// Sensible values for a block nobody saved yet: the options as a new installation has them,
// white editor backgrounds, the "Win32" platform and the given data key.
void SetDefaults(HostSettingsBlock* block, const std::string& dataKey);

// The block as a file of exactly sizeof(HostSettingsBlock) bytes. Saving writes a temporary
// file and renames it over the old one.
bool LoadBlock(const std::string& path, HostSettingsBlock* block, std::string* error);
bool SaveBlock(const std::string& path, const HostSettingsBlock& block, std::string* error);
