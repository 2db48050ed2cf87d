// Entry points for the host stand-in's harness commands; not part of the host contract.
#include "frame/U_Datamodule_Library.h"
#include "platform/db/Export.h"
#include <QByteArray>
#include <QStringList>

// Describes the library's database connection and active language as one UTF-8 text, or "not
// started" before the data module exists. The caller gets a pointer into the static buffer, which
// the next call rewrites, so it must copy the text and not free it.
extern "C" TAROK_PUBLIC const char* TarokHarness_Session()
{
    using tarok::frame::DataModule_Library;
    static QByteArray text;
    if (!DataModule_Library) {
        text = "not started";
        return text.constData();
    }
    const tarok::db::Database& db = DataModule_Library->Database1;
    QStringList lines;
    for (const QString& line : db.params().lines()) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        // Matched anywhere in the name: "Password=abc" is listed as "Password=***".
        lines << (name.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive) ? name + QStringLiteral("=***") : line);
    }
    text = QStringLiteral("connection %1; Params [%2]; language %3")
               .arg(db.isAttached() ? QStringLiteral("attached to the host's session") : QStringLiteral("detached"),
                    lines.join(QStringLiteral(", ")))
               .arg(DataModule_Library->siLangDispatcher_Main.ActiveLanguage())
               .toUtf8();
    return text.constData();
}
