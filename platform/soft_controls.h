// Shared state of the DirectDraw test controls: injected failures and the Blt call count.
#pragma once

#include "platform/ddraw.h"

// The code an injected failure makes call answer, DD_OK when it should run normally.
HRESULT DdFaultCode(DdFault call);
void CountBltCall();
