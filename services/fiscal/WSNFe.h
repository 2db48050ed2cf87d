#pragma once

// Registers the NFe port INFe of the transport-management service and the
// value types only it carries with the SOAP run time; the types it shares
// with the other ports come from the clients it builds on. Runs once; later
// calls do nothing. The library's load calls it in its unit order.
void registerWSNFe();

// Counts the registration guard down at unload; nothing is undone.
void unregisterWSNFe();
