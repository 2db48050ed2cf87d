#pragma once
#include "platform/db/Query.h"
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tarok::frame {

// One criteria row: connector, field, operator and one or two values.
struct Criterio {
    QString conector;
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

// The filter window: criteria rows turned into the WHERE block of a list's query, tried
// once, and applied when the database accepts them.
class TF_FiltroGlobal2 : public QWidget {
public:
    explicit TF_FiltroGlobal2(QWidget* owner);
    ~TF_FiltroGlobal2() override;

    // The criteria rows: the caller hands over the rows of the previous run and reads the
    // confirmed ones back; they never reach the database.
    QList<Criterio> Q_Criterio;
    tarok::db::Query QryTeste{QStringLiteral("Data_Base")};
    bool OK = false;

    // Shows the window modally and applies the confirmed criteria to MTable.
    void Filtro(tarok::db::Query& MTable);

    // The rows as the window holds them while it is shown.
    const QList<Criterio>& criterios() const { return m_linhas; }
    int linhaAtual() const { return m_atual; }

    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert();
    void DBEdit1Click(int linha);
    void DBEdit2Click(int linha);
    void DBComboBox2Change(int linha);
    void insereLinha(); // the navigator's Insert
    void excluiLinha(); // the navigator's Delete, without confirmation

    QWidget* DBCtrlGrid1;
    QPushButton* B_OK;
    QPushButton* B_Cancela;
    QPushButton* DBNavigator1Insert;
    QPushButton* DBNavigator1Delete;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Bind {
        QString nome;
        db::Param valor;
    };
    bool TestaCriterio(db::Query& query);
    void montaLinhas();
    // The condition lines and their binds; false when a value can never pass the trial.
    bool montaCondicoes(db::Query& MTable, QStringList& linhas);
    bool bindValor(db::Query& MTable, const QString& campo, const QString& texto, QString& parte);
    QString novoParametro(const db::Query& MTable);

    QList<Criterio> m_linhas;
    int m_atual = -1;
    QList<db::Param> ParametersValues; // the list query's own, by position
    QString CampoDefault;
    QStringList m_campos;
    QList<Bind> m_binds;
    int m_resultado = 0; // 1 OK, 2 cancel
    QVBoxLayout* m_linhasLayout = nullptr;
};

} // namespace tarok::frame
