// The library's entry: when the host loads the shared object, every unit's initialization
// runs once in the order of the unit table, then the main block starts the library.
#include "frame/Library.h"
#include "frame/UnitTable.h"
#include "platform/ui/Application.h"
#include <QCoreApplication>

namespace {

__attribute__((constructor)) void libraryMain()
{
    tarok::frame::initializeUnits();
    // A host that loads the library before it makes its QApplication (a C program, a host
    // that links it) is not ended here: the first export starts the library, or says why it
    // cannot.
    if (tarok::frame::canStartHere())
        tarok::frame::InicializaBiblioteca();
}

// Unloading frees what the application object still owns (modeless price-release windows).
// Widgets outlive no QApplication: once the host destroyed it, what is left goes with the
// process.
__attribute__((destructor)) void libraryUnload()
{
    if (QCoreApplication::instance())
        tarok::ui::Application::instance().releaseOwned();
}

} // namespace
