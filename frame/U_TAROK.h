#pragma once
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>

namespace tarok::db { class Query; }

// The library's global database routines. Each one that reaches the database runs on a
// query of its own on "Data_Base", released on every path.
namespace tarok::frame {

// Written by the base windows; nothing in the library reads them.
extern QString NomeFormAtivo;
extern bool FormCriado;
extern bool EntryGridCriado;

extern const char* const NomesMeses[12];
extern const char* const TiposMovimento[3];

QString GetNomeEmpresa(double codigoEmpresa);
// The current company's logo, or null; never raises.
std::unique_ptr<QImage> GetLogotipoEmpresa();
QString GetUsuarioBanco();
// Tabela, Campo and CampoChave are the calling code's identifiers (checked); Condicao is
// the caller's own condition text.
QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                    const QString& Condicao, const QVariant& Chave);
QVariant GetConfiguracao(const QString& Coluna);
QVariant GetEmpresaAtual();
double GetSequencial(const QString& Sequencia);
QDateTime GetDataServidor();
bool RegistroAlterado(const tarok::db::Query* dataSet);
void LimpaClausulaIn(int Chave);
void GravaClausulaIn(int Chave, const QVariant& Valor);
QString JuntaLinhas(const QString& Texto);
int EntidadeAtiva(double IdEntidade);
void LeParametrosSessaoBDE(QString& Texto);
QVariant IIf(const QVariant& Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso);

// Refuses (std::invalid_argument) anything but a plain or schema-qualified SQL name, so a
// text pasted into SQL can only ever name a table, column or sequence.
QString checkedIdentifier(const QString& name, const char* what);

} // namespace tarok::frame
