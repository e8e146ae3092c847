// The class library's OLE start-up. The platform has no component object model and hosts no
// OLE controls, so initialising OLE only records, per module, that the application asked for
// it; dialogs of such a module create their controls as usual.
#pragma once
#include "afxwin.h"

class COccManager;

// TRUE once per module start; later calls change nothing. OLE is left again by AfxOleTerm,
// which the application's ExitInstance calls when AfxOleInit succeeded.
BOOL AFXAPI AfxOleInit();
void AFXAPI AfxOleTerm(BOOL bJustRevoke = FALSE);
BOOL AFXAPI AfxOleGetInitialized();
// Dialog templates may then hold OLE control items; without OLE controls there is none to
// create, so the manager argument is unused.
void AFXAPI AfxEnableControlContainer(COccManager* pManager = nullptr);
BOOL AFXAPI AfxOleGetControlContainerEnabled();
