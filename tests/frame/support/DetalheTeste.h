#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

// A test-only edit window over a small stand-in table, and the list's side it edits.
namespace tarok::test {

// Replaces what the edit holds with a typed text, as a user does.
inline void digita(ui::DBEdit* edit, const QString& texto)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, texto);
}

// TAROK.DETALHE_TESTE with the rows (1, ANA, Bauru) and (2, BRUNO, Lins), and
// TAROK.DETALHE_HISTORICO, one row written by each commit of the window.
inline void criaTabelasDetalhe(const QSqlDatabase& session)
{
    const char* const comandos[] = {
        "CREATE TABLE TAROK.DETALHE_TESTE (CODIGO INTEGER PRIMARY KEY, NOME VARCHAR(40), CIDADE VARCHAR(30))",
        "CREATE TABLE TAROK.DETALHE_HISTORICO (ID INTEGER PRIMARY KEY, EXCLUSAO INTEGER)",
        "INSERT INTO TAROK.DETALHE_TESTE (CODIGO, NOME, CIDADE) VALUES (1, 'ANA', 'Bauru')",
        "INSERT INTO TAROK.DETALHE_TESTE (CODIGO, NOME, CIDADE) VALUES (2, 'BRUNO', 'Lins')",
    };
    for (const char* comando : comandos) {
        QSqlQuery q(session);
        if (!q.exec(QLatin1String(comando)))
            ADD_FAILURE() << comando << ": " << q.lastError().text().toStdString();
    }
}

inline const QStringList kSqlRegistros = {"SELECT CODIGO, NOME, CIDADE", "  FROM TAROK.DETALHE_TESTE", " ORDER BY CODIGO"};
inline const QStringList kSqlAltera = {"UPDATE TAROK.DETALHE_TESTE",
                                       "   SET CODIGO = :CODIGO, NOME = :NOME, CIDADE = :CIDADE",
                                       " WHERE CODIGO = :OLD_CODIGO"};
inline const QStringList kSqlInclui = {"INSERT INTO TAROK.DETALHE_TESTE (CODIGO, NOME, CIDADE)",
                                       "VALUES (:CODIGO, :NOME, :CIDADE)"};
inline const QStringList kSqlExclui = {"DELETE FROM TAROK.DETALHE_TESTE", " WHERE CODIGO = :OLD_CODIGO"};
inline const QString kSqlHistorico =
    QStringLiteral("INSERT INTO TAROK.DETALHE_HISTORICO (ID, EXCLUSAO) VALUES (:ID, :EXCLUSAO)");

// What a browse window holds for its edit window: the record query with cached updates
// and its update object, opened on "Data_Base".
struct RegistrosDetalhe {
    db::UpdateSQL UPD_MainTable;
    db::Query MainTable{QStringLiteral("Data_Base")};
    RegistrosDetalhe()
    {
        UPD_MainTable.setModifySQL(kSqlAltera);
        UPD_MainTable.setInsertSQL(kSqlInclui);
        UPD_MainTable.setDeleteSQL(kSqlExclui);
        MainTable.setSQL(kSqlRegistros);
        MainTable.setCachedUpdates(true);
        MainTable.setUpdateObject(&UPD_MainTable);
        MainTable.Open();
    }
};

// Two data-aware edits on the list's query (DBEdit1 CODIGO, first field; DBEdit2 NOME,
// with an exit handler that counts its runs), a detail grid over the history with
// PopupMenu2 and title-click sorting, a grid-pack view, an enabled and a disabled speed
// button of its own, and an OnCommit that writes one history row in the transaction.
class DetalheTeste : public frame::TF_DetailGrid5 {
public:
    DetalheTeste(QWidget* owner, db::Query& registros)
        : TF_DetailGrid5(owner)
    {
        setObjectName(QStringLiteral("F_DetalheTeste"));
        SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("Pesquisa"), QStringLiteral("Pesquisa"));
        SpeedButton2 = addToolButton(QStringLiteral("SpeedButton2"), QStringLiteral("Outro"), QStringLiteral("Outro"));
        SpeedButton2->setEnabled(false);
        DBEdit1 = new ui::DBEdit(this);
        DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
        DBEdit1->setDataSet(&registros);
        DBEdit1->setDataField(QStringLiteral("CODIGO"));
        DBEdit2 = new ui::DBEdit(this);
        DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
        DBEdit2->setDataSet(&registros);
        DBEdit2->setDataField(QStringLiteral("NOME"));
        DBEdit2->OnExit = [this, &registros](QObject*) {
            ++saidas;
            nomeNaSaida = registros.FieldByName(QStringLiteral("NOME")).AsString();
        };
        Q_Historico.setSQLText(QStringLiteral("SELECT ID, EXCLUSAO FROM TAROK.DETALHE_HISTORICO"));
        Q_Historico.Open();
        DBGrid1 = new ui::DataGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setDataSet(&Q_Historico);
        usePopupMenu2(DBGrid1);
        QObject::connect(DBGrid1, &ui::DataGrid::titleClicked, this, [this](int column) {
            ui::Application::guard([this, column] { CliqueTitulo(*DBGrid1, column); });
        });
        cxGridTV = new ui::GridTableView(this);
        cxGridTV->setObjectName(QStringLiteral("cxGridTV"));
        clientLayout()->addWidget(DBEdit1);
        clientLayout()->addWidget(DBEdit2);
        clientLayout()->addWidget(DBGrid1, 1);
        clientLayout()->addWidget(cxGridTV, 1);
        DBEdit1->setFocus(); // the designed active control
    }

    void commit(bool excluindo)
    {
        db::Query q;
        q.setSQLText(kSqlHistorico);
        q.ParamByName(QStringLiteral("ID")).setAsInteger(proximoHistorico);
        q.ParamByName(QStringLiteral("EXCLUSAO")).setAsInteger(excluindo ? 1 : 0);
        q.ExecSQL();
        ++proximoHistorico;
    }

    void FormCreate(QObject* sender) override
    {
        TF_DetailGrid5::FormCreate(sender);
        OnCommit = [this](bool excluindo) { commit(excluindo); };
    }

    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::DataGrid* DBGrid1;
    ui::GridTableView* cxGridTV;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    db::Query Q_Historico;
    int saidas = 0;          // runs of DBEdit2's exit handler
    QString nomeNaSaida;     // the field's value when it last ran
    int proximoHistorico = 1; // ID of the next history row
};

} // namespace tarok::test
