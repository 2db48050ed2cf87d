#pragma once
// The bank classes: one entry a bank, found by the class name built from the bank code.
#include "boleto/Digitos.h"
#include <QString>
#include <QStringList>
#include <span>

namespace tarok::boleto {

class TTitulo;
class TCobranca;

// The five boxes a bank words on the printed slip; each bank overwrites some and leaves the rest.
struct TextosBoleto {
    QString AAgenciaCodigoCedente;
    QString ANossoNumero;
    QString ACarteira;
    QString AEspecieDocumento;
    QString AUsoBanco;
};

// A bank's free field as it is built; 25 characters when the bank's inputs hold digits.
using CampoLivre = TextoFixo<64>;
// A bank code as written into the class name: three characters.
using CodigoBanco = TextoFixo<3>;

// A bank class: stateless operations, any of which may be missing (null).
struct ClasseBanco {
    using GetNomeBancoFn = QString (*)();
    using SlipFn = QString (*)(const TTitulo& ATitulo);
    using FormatarBoletoFn = void (*)(const TTitulo& ATitulo, TextosBoleto& textos);
    using GerarRemessaFn = bool (*)(TCobranca& ACobranca, QStringList& Remessa);
    using LerRetornoFn = bool (*)(TCobranca& ACobranca, const QStringList& Retorno);

    const char* nome; // "TBanco" followed by the three-digit code
    GetNomeBancoFn GetNomeBanco = nullptr;
    SlipFn GetCampoLivreCodigoBarra = nullptr;
    SlipFn CalcularDigitoNossoNumero = nullptr;
    FormatarBoletoFn FormatarBoleto = nullptr;
    LerRetornoFn LerRetorno = nullptr;
    GerarRemessaFn GerarRemessa = nullptr;

    // The free field written in place, and the text form published from it. The bar code
    // writes the field directly while GetCampoLivreCodigoBarra is still that text form
    // (a caller may replace the published operation, and is then heard).
    using EscreverCampoLivreFn = void (*)(const TTitulo& ATitulo, CampoLivre& campo);
    EscreverCampoLivreFn EscreverCampoLivre = nullptr;
    SlipFn CampoLivrePublicado = nullptr;
    // The same for the nosso número's check digit, which every record of some remittances carries.
    using EscreverDigitoFn = Digito (*)(const TTitulo& ATitulo);
    EscreverDigitoFn EscreverDigitoNossoNumero = nullptr;
    SlipFn DigitoPublicado = nullptr;

    QString codigo() const { return QString::fromLatin1(nome + 6); }
};

// The registered classes, in the order the bank units register them at load.
std::span<ClasseBanco* const> ClassesBanco();
// The class named "TBanco" + FormatarTexto(codigo, 3), or null.
ClasseBanco* EncontrarClasseBanco(const QString& codigo);

// Banks whose files the CNAB layouts write and read (104, 341, 653) get those two
// operations from there; the bank units leave them null.
void DefinirOperacoesArquivo(const QString& codigo, ClasseBanco::GerarRemessaFn gerar,
                             ClasseBanco::LerRetornoFn ler);

// The class named "TBanco" + the code, or null.
ClasseBanco* ClasseDoCodigo(const CodigoBanco& codigo);

// The core's calls into the bank classes, with the messages of a missing class or operation.
QString NomeBancoPorCodigo(const QString& codigo);
QString DigitoNossoNumeroPorBanco(const TTitulo& titulo);
// The same digit written into `digito`, with the same messages; false, and `digito` untouched,
// where the bank's operation is a text only (one put in place of the bank's own): that text is
// then the digit.
bool EscreverDigitoNossoNumeroPorBanco(const TTitulo& titulo, Digito& digito);
QString CampoLivrePorBanco(const TTitulo& titulo);
// The free field into campo; texto receives the published text when the bank's operation
// gave one (a replaced operation), else it is left alone.
void EscreverCampoLivrePorBanco(const TTitulo& titulo, const CodigoBanco& codigo, CampoLivre& campo,
                                QString& texto);
// Skipped (false) when the bank has no class or no FormatarBoleto: the texts handed in stand.
bool FormatarBoletoPorBanco(const TTitulo& titulo, TextosBoleto& textos);

// The bank code of a slip's account as written into the class name.
QString CodigoBancoTitulo(const TTitulo& titulo);
CodigoBanco CodigoBancoFixo(const QString& codigo);

// The refusal of a bank without remittance or return files.
[[noreturn]] void RecusarRemessa(const char* codigo, QString (*nome)());
// Its text, also for a bank whose writer builds no file and only answers false.
QString MensagemSemRemessa(const QString& codigo, const QString& nome);
[[noreturn]] void RecusarRetorno(const char* codigo, QString (*nome)());

} // namespace tarok::boleto
