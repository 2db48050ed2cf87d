#pragma once
// The names the shared object exports besides the print exports (printing/PrintExports.h):
// the frame exports of the host contract and the harness entry points of the host stand-in.
// The shared object's version script is made from these two lists, so nothing else leaves
// it: no error class, no template instance, no inline function of Qt.
#define TAROK_FRAME_EXPORTS(X) \
    X(DBSync) \
    X(LibExit) \
    X(Ex_F_LiberacaoPreco)

#define TAROK_HARNESS_EXPORTS(X) \
    X(TarokHarness_Session) \
    X(TarokHarness_SoapRegistryJson)
