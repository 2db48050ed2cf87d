// The library's entry: when the host loads the shared object, every unit's initialization
// runs once in the order of the unit table, then the main block starts the library.
#include "frame/Library.h"
#include "frame/UnitTable.h"
#include "platform/ui/Application.h"

namespace {

__attribute__((constructor)) void libraryMain()
{
    tarok::frame::initializeUnits();
    tarok::frame::InicializaBiblioteca();
}

// Unloading frees what the application object still owns (modeless price-release windows).
__attribute__((destructor)) void libraryUnload()
{
    tarok::ui::Application::instance().releaseOwned();
}

} // namespace
