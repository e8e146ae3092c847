// The settings object: the option block, the host's block and parameters of the current call,
// and the current platform with its directory lists. One exists for the module's life.
#pragma once
#include <afx.h>

#include <ArdentixOptions.h>

#include <array>
#include <map>

#include "settings/OptionValues.h"

class OptionsState {
 public:
  OptionsState();
  ~OptionsState();
  OptionsState(const OptionsState&) = delete;
  OptionsState& operator=(const OptionsState&) = delete;

  // Direction 0 copies the host's block into the option block, any other value back.
  void ExchangeWithHost(int direction);

  CString GetHostRegistryKey() const;
  CString GetOptionsRegistryKey() const;
  CString GetHostDataKey() const;
  INT32 HostHidesExtraPages() const;

  // Makes `platform` the current one. The lists of the platform left are kept for the rest of
  // the call, so that its edits are neither lost nor read again; a platform not shown before
  // in this call has its lists read from the registry.
  void SwitchPlatform(const CString& platform);

  OptionValues* Options;  // owned
  HostSettingsBlock* HostBlock;  // the host's, valid during one call
  CStringW SystemInclude;  // directory lists of the current platform, each entry ended by ";"
  CStringW AdditionalInclude;
  CStringW GotoSourceDirs;
  CString Platform;  // "Custom" is the one whose lists the user may edit
  INT32 HostVersion;
  INT32 HostVariant;
  INT32 LoggingEnabled;
  IOptionsHost* Host;  // the host's, valid during one call
  CString ProductKey;  // below HKEY_CURRENT_USER
  CString HostKey;  // below HKEY_CURRENT_USER
  CStringW ExportPathPrefix;

 private:
  using DirectoryLists = std::array<CStringW, 3>;
  void ExchangeRegistrySettings(int direction, const CString& dataKey);
  DirectoryLists CurrentLists() const;
  void SetCurrentLists(const DirectoryLists& lists);
  DirectoryLists ReadPlatformLists(const CString& dataKey, const CString& platform) const;

  // Of this call: the lists of each platform left, and the lists and platform the registry
  // holds as far as they were read or written. A change between the two is written with OK and
  // makes the host rebuild its symbol databases once.
  std::map<CString, DirectoryLists> KeptLists;
  std::map<CString, DirectoryLists> StoredLists;
  CString StoredPlatform;

  // The first non-empty data key an exchange found; later exchanges and GetHostDataKey keep
  // using it.
  CString CapturedDataKey;
  bool DataKeyCaptured;
};
