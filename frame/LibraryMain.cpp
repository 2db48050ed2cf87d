// The library's entry: when the host loads the shared object, every unit's initialization
// runs once in the order of the unit table, then the main block starts the library.
#include "frame/Library.h"
#include "frame/UnitTable.h"
#include "platform/ui/Application.h"
#include <cstdlib>

namespace {

// Set as the process ends (exit(), a return from main): the unload that follows then
// frees nothing. Qt's own statics are gone by then, and the host's QApplication, never
// destroyed by an exit(), would still seem to exist; what the library holds goes with
// the process. A dlclose unloads before this runs.
bool processEnding = false;

__attribute__((constructor)) void libraryMain()
{
    std::atexit([] { processEnding = true; });
    tarok::frame::initializeUnits();
    // A host that loads the library before it makes its QApplication (a C program, a host
    // that links it) is not ended here: the first export starts the library, or says why it
    // cannot.
    if (tarok::frame::canStartHere())
        tarok::frame::InicializaBiblioteca();
}

// Unloading frees what the library still holds (modeless price-release windows, or all of
// it without LibExit) while the QApplication exists; once the host destroyed it, its end
// freed them already.
__attribute__((destructor)) void libraryUnload()
{
    if (!processEnding)
        tarok::frame::releaseAtUnload();
}

} // namespace
