#pragma once
#include "platform/db/Database.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/i18n/Localizer.h"
#include <QObject>
#include <QSize>
#include <QStringList>

namespace tarok::frame {

// The library's one data module: the connection "Data_Base", the language dispatcher the
// translated windows follow, and the grid pack's localizer and styles.
class TDataModule_Library : public QObject {
public:
    explicit TDataModule_Library(QObject* owner);
    ~TDataModule_Library() override;

    tarok::i18n::LangDispatcher siLangDispatcher_Main;
    tarok::db::Database Database1{QStringLiteral("Data_Base")};
    // Carried with the module; nothing in the library reads them.
    struct ImageList { QSize size; bool transparent = true; };
    ImageList imageListVeiculos{{256, 150}};
    ImageList ImageListCheckListVeiculos{{256, 150}};
    ImageList ImageListPneus{{48, 70}};
    tarok::i18n::Localizer cxLocalizer;
    struct StyleRepository { QStringList styleSheets{QStringLiteral("Default"), QStringLiteral("Default2")}; QString caption = QStringLiteral("Windows Standard"); };
    StyleRepository Main_StyleRepository;

    void Database1AfterConnect(tarok::db::Database& Sender);
    void DataModuleCreate();
    void SetEmpresa(double codigo_empresa);

    // Where the grid pack's translation file is looked for: beside the host's executable.
    static QString translationFilePath();
};

extern TDataModule_Library* DataModule_Library;

} // namespace tarok::frame
