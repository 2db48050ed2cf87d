#include "frame/UnitTable.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "pricerelease/U_LiberacaoPreco.h"
#include "pricerelease/U_LiberacaoPrecoProduto.h"
#include "services/cargo/WSCargas.h"
#include "services/fiscal/WSCTe.h"
#include "services/fiscal/WSMDFe.h"
#include "services/fiscal/WSNFe.h"
#include "services/other/OtherServices.h"
#include "tarokdb/StandIn.h"

namespace tarok::frame {

void initializeUnits()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The SOAP clients register their ports and value classes first.
    registerOtherServicesFirst();
    registerWSCargas();
    registerWSNFe();
    registerWSCTe();
    registerWSMDFe();
    registerOtherServicesLast();
    // This build runs on the stand-in database: its dialect step, and its own connect for
    // a connection that connects by itself (the server named by "SERVER NAME").
    tarokdb::registerDialect();
    tarok::db::Database::setConnector([](const tarok::db::Params& params, const QString& connectionName) {
        return tarokdb::openSession(params.value(QStringLiteral("SERVER NAME")), connectionName);
    });
    tarok::pricerelease::registerLiberacaoPreco();
    tarok::pricerelease::registerPlanilhaLiberacao();
}

} // namespace tarok::frame
