/*
 * Configures the library's Oracle connection and, when a translation file lies beside the
 * executable, switches the grid pack's localizer to it. The constructor only prepares the
 * connection: the session's role, NLS settings and company are set by the handler it hooks to
 * AfterConnect. SetEmpresa makes the same company call on its own, for a change of company later
 * in the session.
 */
#include "frame/U_Datamodule_Library.h"
#include "frame/DeploymentSettings.h"
#include "frame/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include <QCoreApplication>
#include <QFileInfo>

namespace tarok::frame {

TDataModule_Library* DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setDriverName(QStringLiteral("ORACLE"));
    Database1.setParamsText(DeploymentSettings::load().connectionParams);
    Database1.AfterConnect = [this](tarok::db::Database& sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // The global is cleared only when it points at this instance, so destroying another instance
    // leaves it alone.
    if (DataModule_Library == this)
        DataModule_Library = nullptr; // freed with the application object at unload
}

QString TDataModule_Library::translationFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/traducaodevexpress.ini");
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = translationFilePath();
    if (!QFileInfo::exists(path))
        return;
    cxLocalizer.LoadFromFile(path);
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.setActive(true);
}

// Runs only when the connection connects by itself; attaching to the host's session never does.
void TDataModule_Library::Database1AfterConnect(tarok::db::Database& Sender)
{
    const QString password = DeploymentSettings::load().rolePassword;
    // Registered before the SET ROLE statement runs, since that statement's text contains the
    // password.
    tarok::db::StatementTrace::addSecret(password);
    tarok::db::Query q;
    q.setSQLText(QStringLiteral("SET ROLE TAROK_USER IDENTIFIED BY ") + password);
    q.ExecSQL();
    q.setSQLText(QStringLiteral("BEGIN TAROK.SET_NLS_PARAMETERS; END;"));
    q.ExecSQL();
    q.setSQLText(QStringLiteral("BEGIN TAROK.PKG_TAROK.SET_EMPRESA(:empresa); END;"));
    QString text = Sender.params().value(QStringLiteral("DEFAULT COMPANY")).trimmed();
    text.replace(LibraryFormatSettings().DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double company = text.toDouble(&ok);
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(ok ? company : 1.0);
    q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    tarok::db::Query q;
    q.setSQLText(QStringLiteral("BEGIN TAROK.PKG_TAROK.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q.ExecSQL();
}

} // namespace tarok::frame
