// The print exports: each hands the host's window variable to its layout routine.
// Whatever the layout raises, the silent abort included, goes back to the host.
#include "frame/HostContract.h"
#include "frame/Library.h"
#include "printing/compact/LayoutsRodapeCompartilhado.h"
#include "printing/compact/LayoutsRodapeAninhado.h"
#include "printing/fullpage/LayoutsPaginaInteira.h"
#include "printing/composed/LayoutsCompostos.h"
#include "printing/standalone/LayoutsAvulsos.h"
#include "printing/midsize/LayoutsMedios.h"
#include "printing/PrintExports.h"
#include "printing/DevolveJanela.h"
#include "printing/EventosEmprestados.h"

using tarok::printing::TF_CertificadoInspecao;
using tarok::printing::TF_CertificadoInspecaoAvulsa;

// Every export of the table is declared in the host's header as the library defines it.
#define TAROK_PRINT_EXPORT_DECLARED(exportName, Window, layout, ...) \
    static_assert(std::is_same_v<decltype(&::exportName), void (*)(Window**)>, #exportName);
TAROK_PRINT_EXPORTS(TAROK_PRINT_EXPORT_DECLARED)
#undef TAROK_PRINT_EXPORT_DECLARED

// One export: the host passes its variable that holds the window, by reference. The
// library starts here when the host made its QApplication after loading it. The window's
// callbacks are lent for the call (each hands the window to the host before the host's code
// runs) and are the host's own again before the export returns or raises; the window goes
// back with its texts the host's, however the layout ends.
#define TAROK_PRINT_EXPORT(exportName, Window, layout, ...)                                       \
    TAROK_EXPORT void exportName(Window** variavel)                                              \
    {                                                                                             \
        tarok::frame::requireStartUp(#exportName);                                                \
        Window* const janela = *variavel;                                                         \
        try {                                                                                     \
            const tarok::printing::EventosEmprestados emprestados(janela);                        \
            tarok::printing::layout(*variavel);                                                   \
        } catch (...) {                                                                           \
            tarok::printing::DevolveJanelaAoHost(janela);                                         \
            throw;                                                                                \
        }                                                                                         \
        tarok::printing::DevolveJanelaAoHost(janela);                                             \
    }

extern "C" {
TAROK_PRINT_EXPORTS(TAROK_PRINT_EXPORT)
} // extern "C"
