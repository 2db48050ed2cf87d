// The library's entry: when the host loads the shared object, every unit's initialization
// runs once in the order of the unit table, then the main block starts the library.
#include "frame/Library.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/ui/Application.h"
#include "pricerelease/U_LiberacaoPreco.h"
#include "tarokdb/StandIn.h"

namespace {

void initializeUnits()
{
    // This build runs on the stand-in database: its dialect step and its own connect.
    tarokdb::registerDialect();
    tarok::db::Database::setConnector([](const tarok::db::Params& params, const QString& connectionName) {
        return tarokdb::openSession(params.value(QStringLiteral("SERVER NAME")), connectionName);
    });
    tarok::pricerelease::registerLiberacaoPreco();
}

__attribute__((constructor)) void libraryMain()
{
    initializeUnits();
    tarok::frame::InicializaBiblioteca();
}

// Unloading frees what the application object still owns (modeless price-release windows).
__attribute__((destructor)) void libraryUnload()
{
    tarok::ui::Application::instance().releaseOwned();
}

} // namespace
