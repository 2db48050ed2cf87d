#pragma once
#include <QSet>
#include "platform/db/Query.h"
#include "platform/db/SqlParameters.h"
#include "platform/db/UpdateSQL.h"
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace tarok::frame {

// The criteria query: no row, five character columns CONECTOR (2), CAMPO (30), OPERADOR (15),
// VALOR1 (40), VALOR2 (40), one criteria row per cached record.
QStringList TextoCriterios();
// Gives a criteria query its text, cached updates and `atualizacao` as its update object,
// holding the comment-only statements that keep the rows in the cache.
void PreparaCriterios(tarok::db::Query& criterios, tarok::db::UpdateSQL& atualizacao);

// Empties `destino` (closed and reopened) and appends to it every row of `origem` from the
// first, each field copied by position: the browse window hands its kept criteria to the
// filter window and takes the confirmed ones back with it.
void CopiaCriterios(tarok::db::Query& destino, tarok::db::Query& origem);

// The filter window: criteria rows turned into the WHERE block of a list's query, tried
// once, and applied when the database accepts them.
class TF_FiltroGlobal2 : public QWidget {
public:
    explicit TF_FiltroGlobal2(QWidget* owner);
    ~TF_FiltroGlobal2() override;

    // Comment-only statements: the criteria rows are added, changed and deleted in the
    // cache and never reach a table. Declared first, so it outlives Q_Criterio.
    tarok::db::UpdateSQL Upd_Criterio;
    // The criteria rows (CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2), one a cached record: the
    // caller opens and fills it before Filtro and reads the confirmed rows back afterwards.
    tarok::db::Query Q_Criterio{QStringLiteral("Data_base")};
    tarok::db::Query QryTeste{QStringLiteral("Data_Base")};
    bool OK = false;

    // Shows the window modally and applies the confirmed criteria to MTable.
    void Filtro(tarok::db::Query& MTable);

    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert(tarok::db::Query& DataSet);
    // The row handlers work on the record shown by panel `linha` (0-based) of DBCtrlGrid1.
    void DBEdit1Click(int linha);
    void DBEdit2Click(int linha);
    void DBComboBox2Change(int linha);

    QWidget* DBCtrlGrid1;
    QPushButton* B_OK;
    QPushButton* B_Cancela;
    QPushButton* DBNavigator1Insert; // inserts a record before the current one
    QPushButton* DBNavigator1Delete; // deletes the current record, without confirmation

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Bind {
        QString nome;
        db::Param valor;
    };
    void insereLinha();
    void excluiLinha();
    bool TestaCriterio(db::Query& query);
    // One panel per record of Q_Criterio, each control showing its field of that record.
    void montaLinhas();
    // Writes one field of the record shown by panel `linha`.
    void gravaCampo(int linha, const QString& campo, const QString& valor);
    QString valorCampo(int linha, const QString& campo);
    // The condition lines and their binds; false when a value can never pass the trial.
    bool montaCondicoes(db::Query& MTable, QStringList& linhas);
    bool bindValor(db::Query& MTable, const QString& campo, const QString& texto, QString& parte);
    QString novoParametro();
    // The list's own parameters by position, then the condition values by name.
    void restauraParametros(db::Query& query);

    QList<db::Param> ParametersValues; // the list query's own, by position
    QString CampoDefault;
    QStringList m_campos;
    // The fields of the list that hold numbers: their values take the keypad's decimal key
    // as the settings' decimal mark.
    QSet<QString> m_camposNumericos;
    // The date fields of the list: their values show the date format while empty.
    QSet<QString> m_camposData;
    QList<Bind> m_binds;
    db::SqlParameters m_proprios; // of the list's text without its old conditions
    int m_proximoValor = 1;
    int m_resultado = 0; // 1 OK, 2 cancel
    QVBoxLayout* m_linhasLayout = nullptr;
    // Widths of the five columns of a criteria row (connector, field, operator, two values),
    // shared by the headings above them.
    QList<int> m_larguras;
};

} // namespace tarok::frame
