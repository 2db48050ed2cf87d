#pragma once
// The map between the columns of a slip's database rows and the fields of the
// slip-registration interface, with the JSON kind of each field.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace tarok::boleto {

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : NomeColunaDataSet(std::move(ANomeColunaDataSet)), NomeColunaAPI(std::move(ANomeColunaAPI)),
          TipoDoCampoJSON(ATipoDoCampoJSon)
    {
    }
    QString NomeColunaDataSet; // empty when no column supplies the value
    QString NomeColunaAPI;     // empty in the beneficiary, account and agreement lists
    TJSONTipoCampo TipoDoCampoJSON;
};

// An ordered list of (key, item) that keeps the order of filling, allows repeated keys and
// owns its items.
class TListaCamposJSON {
public:
    void Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> item);
    int Count() const { return int(m_itens.size()); }
    const QString& Chave(int i) const { return m_itens.at(size_t(i)).first; }
    TDeDadosParaJSON& Item(int i) const { return *m_itens.at(size_t(i)).second; }
    // The first item under the key, or null.
    TDeDadosParaJSON* Buscar(const QString& chave) const;

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> m_itens;
};

// Filled when the library loads, freed when it unloads; null outside that time.
extern TListaCamposJSON* ListaCamposBoleto;
extern TListaCamposJSON* ListaCamposImpressao;
extern TListaCamposJSON* ListaCamposCedente;
extern TListaCamposJSON* ListaCamposConta;
extern TListaCamposJSON* ListaCamposConvenio;

// The unit's initialization and finalization; the first runs once however often it is entered.
void InicializarDeDadosParaJSON();
void FinalizarDeDadosParaJSON();

} // namespace tarok::boleto
