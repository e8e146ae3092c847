#include "settings/OptionsState.h"

#include <string.h>

#include "settings/HostBlockText.h"

OptionsState::OptionsState()
    : Options(new OptionValues()),
      HostBlock(nullptr),
      HostVersion(0),
      HostVariant(0),
      LoggingEnabled(0),
      Host(nullptr),
      DataKeyCaptured(false) {}

OptionsState::~OptionsState() { delete Options; }

CString OptionsState::GetHostRegistryKey() const { return HostKey; }

CString OptionsState::GetOptionsRegistryKey() const { return HostKey + "\\Zentrel"; }

// The key the exchange uses: the one it kept, or the block's while none is kept yet.
CString OptionsState::GetHostDataKey() const {
  return DataKeyCaptured ? CapturedDataKey : ReadBoundedText(HostBlock->DataKey);
}

INT32 OptionsState::HostHidesExtraPages() const { return HostBlock->HidePages; }
