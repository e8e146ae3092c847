// The settings object: the option block, the host's block and parameters of the current call,
// and the current platform with its directory lists. One exists for the module's life.
#pragma once
#include <afx.h>

#include <ArdentixOptions.h>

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
  void ExchangeRegistrySettings(int direction, const CString& dataKey);

  // The first non-empty data key an exchange found; later exchanges and GetHostDataKey keep
  // using it.
  CString CapturedDataKey;
  bool DataKeyCaptured;
};
