/*
 * Finds a bank's ClasseBanco record from its code and runs the bank's operations through the
 * function pointers in it. A code is brought to three characters, read as a number and used as an
 * index into a table built once from kClasses. Callers can take results as text or have them
 * written into fixed buffers; the buffer route is used only while the record still points at the
 * bank's published operation. The records are shared and can be changed while the program runs, so
 * a replaced pointer affects later calls for that bank.
 */
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include <array>

namespace tarok::boleto {

// Defined one a file in banks/.
extern ClasseBanco classeBanco707, classeBanco237, classeBanco001, classeBanco004, classeBanco275,
    classeBanco356, classeBanco033, classeBanco341, classeBanco453, classeBanco422, classeBanco399,
    classeBanco479, classeBanco409, classeBanco347, classeBanco653, classeBanco745, classeBanco748,
    classeBanco756, classeBanco104, classeBanco246, classeBanco212, classeBanco643, classeBanco224,
    classeBanco021, classeBanco604, classeBanco329, classeBanco457, classeBanco094;

namespace {

// A bank is found only if its record is listed here as well as declared above.
ClasseBanco* const kClasses[] = {
    &classeBanco707, &classeBanco237, &classeBanco001, &classeBanco004, &classeBanco275,
    &classeBanco356, &classeBanco033, &classeBanco341, &classeBanco453, &classeBanco422,
    &classeBanco399, &classeBanco479, &classeBanco409, &classeBanco347, &classeBanco653,
    &classeBanco745, &classeBanco748, &classeBanco756, &classeBanco104, &classeBanco246,
    &classeBanco212, &classeBanco643, &classeBanco224, &classeBanco021, &classeBanco604,
    &classeBanco329, &classeBanco457, &classeBanco094,
};

// Gives a code the three-character width that porCodigoNormalizado requires, filling with zeros.
QString codigoClasse(const QString& codigo)
{
    return FormatarTexto(codigo, 3, false, QLatin1Char('0'));
}

// Returns 0 to 999, which fits the table exactly, or -1 if any character is not a digit: '2', '3',
// '7' gives 200 + 30 + 7 = 237.
int numeroCodigo(char a, char b, char c)
{
    auto d = [](char x) { return x >= '0' && x <= '9'; };
    return d(a) && d(b) && d(c) ? (a - '0') * 100 + (b - '0') * 10 + (c - '0') : -1;
}

// The classes by their three-digit code, so that a slip finds its bank in one step.
const std::array<ClasseBanco*, 1000>& classesPorNumero()
{
    // Built on the first call and constant afterwards; numbers without a bank stay null.
    static const std::array<ClasseBanco*, 1000> tabela = [] {
        std::array<ClasseBanco*, 1000> t{};
        // Each nome must have its three digits at positions 6 to 8, counted from zero. Anything
        // else makes numeroCodigo return -1, which as an index lies far outside the table.
        for (ClasseBanco* c : kClasses)
            t[size_t(numeroCodigo(c->nome[6], c->nome[7], c->nome[8]))] = c;
        return t;
    }();
    return tabela;
}

ClasseBanco* porCodigoNormalizado(const QString& codigo)
{
    if (codigo.size() != 3)
        return nullptr;
    // Characters beyond ASCII become 0, which is no digit. Merely narrowing them could invent one:
    // U+0131 would be cut to 0x31, the digit 1.
    const int n = numeroCodigo(char(codigo[0].unicode() < 128 ? codigo[0].unicode() : 0),
                               char(codigo[1].unicode() < 128 ? codigo[1].unicode() : 0),
                               char(codigo[2].unicode() < 128 ? codigo[2].unicode() : 0));
    return n < 0 ? nullptr : classesPorNumero()[size_t(n)];
}

// The slip messages name 229 as 237: 229 collects through Bradesco's rules.
QString codigoMensagemTitulo(const TTitulo& titulo, const QString& codigo)
{
    // Tests the code kept in the title's bank account, not the one passed in, which is returned
    // unchanged for other banks.
    return titulo.Cedente->ContaBancaria->Banco.Codigo() == QLatin1String("229") ? QStringLiteral("237") : codigo;
}

// Never returns, so callers can use the record straight after their null checks. The format is
// UTF-8 with %1 for the code.
[[noreturn]] void falhar(const char* formato, const QString& codigo)
{
    throw ErroCobranca(QString::fromUtf8(formato).arg(codigo));
}

const char* const kSemBoletos = "Os boletos para o banco %1 não estão disponíveis";

// Returns only a record whose GetCampoLivreCodigoBarra is set, so callers may call it unchecked.
// EscreverCampoLivre may still be null and has to be tested.
const ClasseBanco& classeCampoLivre(const TTitulo& titulo, const CodigoBanco& codigo)
{
    const ClasseBanco* classe = ClasseDoCodigo(codigo);
    if (!classe)
        falhar(kSemBoletos, codigoMensagemTitulo(titulo, codigo.texto()));
    if (!classe->GetCampoLivreCodigoBarra)
        falhar("A geração de código de barras para títulos do banco %1 não está disponível",
               codigoMensagemTitulo(titulo, codigo.texto()));
    return *classe;
}

} // namespace

std::span<ClasseBanco* const> ClassesBanco()
{
    return kClasses;
}

// The result is null for an unknown code; otherwise it is the shared record itself, so a change
// made through it is seen by everyone.
ClasseBanco* EncontrarClasseBanco(const QString& codigo)
{
    return porCodigoNormalizado(codigoClasse(codigo));
}

void DefinirOperacoesArquivo(const QString& codigo, ClasseBanco::GerarRemessaFn gerar,
                             ClasseBanco::LerRetornoFn ler)
{
    // Looked up before anything is assigned, so an unknown code throws and changes no record. Both
    // pointers are replaced together.
    ClasseBanco* classe = EncontrarClasseBanco(codigo);
    if (!classe)
        throw ErroCobranca(QStringLiteral("DefinirOperacoesArquivo: não há classe para o banco %1").arg(codigo));
    classe->GerarRemessa = gerar;
    classe->LerRetorno = ler;
}

QString CodigoBancoTitulo(const TTitulo& titulo)
{
    return codigoClasse(titulo.Cedente->ContaBancaria->Banco.Codigo());
}

// The same three-character form as codigoClasse, written straight into the fixed buffer without
// making a QString for the result.
CodigoBanco CodigoBancoFixo(const QString& codigo)
{
    CodigoBanco c;
    FormatarTextoEm(c.acrescentar(3), codigo, 3, false, QLatin1Char('0'));
    return c;
}

// The counterpart of porCodigoNormalizado for the fixed buffer, whose characters are already char
// and need no narrowing.
ClasseBanco* ClasseDoCodigo(const CodigoBanco& codigo)
{
    if (codigo.size() != 3)
        return nullptr;
    const int n = numeroCodigo(codigo[0], codigo[1], codigo[2]);
    return n < 0 ? nullptr : classesPorNumero()[size_t(n)];
}

QString NomeBancoPorCodigo(const QString& codigo)
{
    const QString c = codigoClasse(codigo);
    const ClasseBanco* classe = porCodigoNormalizado(c);
    if (!classe)
        falhar("O banco %1 não está disponível", c);
    // A record may exist without this operation, so the two failures have separate messages.
    if (!classe->GetNomeBanco)
        falhar("O nome do banco %1 não está disponível", c);
    return classe->GetNomeBanco();
}

namespace {

// Returns only a record whose CalcularDigitoNossoNumero is set; an unknown bank or a missing
// operation throws.
const ClasseBanco& classeDigito(const TTitulo& titulo)
{
    // The bank keeps its code in three digits, or empty: the text is made again only then,
    // and for a message.
    const QString& guardado = titulo.Cedente->ContaBancaria->Banco.Codigo();
    const ClasseBanco* classe = guardado.size() == 3 ? porCodigoNormalizado(guardado)
                                                     : porCodigoNormalizado(CodigoBancoTitulo(titulo));
    if (!classe)
        falhar(kSemBoletos, codigoMensagemTitulo(titulo, CodigoBancoTitulo(titulo)));
    if (!classe->CalcularDigitoNossoNumero)
        falhar("O cálculo do dígito do nosso número para o banco %1 não está disponível",
               codigoMensagemTitulo(titulo, CodigoBancoTitulo(titulo)));
    return *classe;
}

} // namespace

QString DigitoNossoNumeroPorBanco(const TTitulo& titulo)
{
    return classeDigito(titulo).CalcularDigitoNossoNumero(titulo);
}

// False means digito was not written and the caller must take the text from
// DigitoNossoNumeroPorBanco instead. An unknown bank does not give false: it throws in
// classeDigito.
bool EscreverDigitoNossoNumeroPorBanco(const TTitulo& titulo, Digito& digito)
{
    const ClasseBanco& classe = classeDigito(titulo);
    // An operation put in place of the bank's own is heard, as text.
    if (!classe.EscreverDigitoNossoNumero || classe.CalcularDigitoNossoNumero != classe.DigitoPublicado)
        return false;
    digito = classe.EscreverDigitoNossoNumero(titulo);
    return true;
}

QString CampoLivrePorBanco(const TTitulo& titulo)
{
    const CodigoBanco codigo = CodigoBancoFixo(titulo.Cedente->ContaBancaria->Banco.Codigo());
    return classeCampoLivre(titulo, codigo).GetCampoLivreCodigoBarra(titulo);
}

// The class is chosen by the codigo passed in, not by the title. On the direct route only campo is
// written and texto stays as it was; otherwise both are filled.
void EscreverCampoLivrePorBanco(const TTitulo& titulo, const CodigoBanco& codigo, CampoLivre& campo,
                                QString& texto)
{
    const ClasseBanco& classe = classeCampoLivre(titulo, codigo);
    // The direct writer stands for the published operation only. If GetCampoLivreCodigoBarra has
    // been replaced, the replacement must be called, or its result would be ignored.
    if (classe.EscreverCampoLivre && classe.GetCampoLivreCodigoBarra == classe.CampoLivrePublicado) {
        classe.EscreverCampoLivre(titulo, campo);
        return;
    }
    texto = classe.GetCampoLivreCodigoBarra(titulo);
    // campo takes at most 64 characters, with '?' for any beyond ASCII, while texto keeps the full
    // result: a text of 70 characters leaves 64 in campo and 70 in texto.
    const qsizetype n = std::min<qsizetype>(texto.size(), 64);
    char* p = campo.acrescentar(int(n));
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = texto[i].unicode();
        p[i] = u < 128 ? char(u) : '?';
    }
}

// Unlike the digit and free-field functions, an unknown bank or a missing operation is not an
// error here: the result is false and textos is left alone.
bool FormatarBoletoPorBanco(const TTitulo& titulo, TextosBoleto& textos)
{
    const ClasseBanco* classe = porCodigoNormalizado(CodigoBancoTitulo(titulo));
    if (!classe || !classe->FormatarBoleto)
        return false;
    classe->FormatarBoleto(titulo, textos);
    return true;
}

QString MensagemSemRemessa(const QString& codigo, const QString& nome)
{
    // The two-argument form of arg replaces both places in one pass, so a percent sign and digit
    // inside codigo are not taken for a marker.
    return QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2").arg(codigo, nome);
}

// Always throws. The name comes as a function, so it is fetched only when a refusal actually
// happens.
void RecusarRemessa(const char* codigo, QString (*nome)())
{
    throw ErroCobranca(MensagemSemRemessa(QLatin1String(codigo), nome()));
}

void RecusarRetorno(const char* codigo, QString (*nome)())
{
    throw ErroCobranca(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                           .arg(QLatin1String(codigo), nome()));
}

} // namespace tarok::boleto
