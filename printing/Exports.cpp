// The print exports: each hands the host's window variable to its layout routine.
// Whatever the layout raises, the silent abort included, goes back to the host.
#include "platform/db/Export.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "printing/compact/LayoutsRodapeAninhado.h"
#include "printing/fullpage/LayoutsPaginaInteira.h"
#include "printing/composed/LayoutsCompostos.h"
#include "printing/standalone/LayoutsAvulsos.h"
#include "printing/midsize/LayoutsMedios.h"
#include "printing/PrintExports.h"

using tarok::printing::TF_CertificadoInspecao;
using tarok::printing::TF_CertificadoInspecaoAvulsa;

// One export: the host passes its variable that holds the window, by reference.
#define TAROK_PRINT_EXPORT(exportName, Window, layout)                                            \
    TAROK_PUBLIC void exportName(Window** variavel) { tarok::printing::layout(*variavel); }

extern "C" {
TAROK_PRINT_EXPORTS(TAROK_PRINT_EXPORT)
} // extern "C"
