// The stand-in host's command line.
#pragma once
#include <string>

struct HostOptions {
  int HostVersion = 10;
  int HostVariant = 0;
  bool HidePages = false;
  int HostColoring = 0;
  int Logging = 0;  // the logging flag handed to the module
  std::string ProductKey = "Software\\Quarrystone\\Ardentix";
  std::string HostKey = "Software\\Quarrystone\\Ardentix\\Host";
  std::string DataKey = "Software\\Quarrystone\\Ardentix\\Data";
  std::string ExportPrefix;  // empty: the home folder followed by "Ardentix-"
  std::string Settings;  // the block's file; empty: the default beside the registry file
  std::string Module = "ArdentixOptions.dll";
  bool Snapshot = false;
  std::string SnapshotFolder;
  bool Help = false;
};

// Reads the arguments after the program name. False with a message for a bad command line.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions* out, std::string* error);

// The text of --help.
const char* HostUsage();
