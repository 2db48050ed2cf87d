#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"

namespace tarok::boleto {

// Defined one a file in banks/.
extern ClasseBanco classeBanco707, classeBanco237, classeBanco001, classeBanco004, classeBanco275,
    classeBanco356, classeBanco033, classeBanco341, classeBanco453, classeBanco422, classeBanco399,
    classeBanco479, classeBanco409, classeBanco347, classeBanco653, classeBanco745, classeBanco748,
    classeBanco756, classeBanco104, classeBanco246, classeBanco212, classeBanco643, classeBanco224,
    classeBanco021, classeBanco604, classeBanco329, classeBanco457, classeBanco094;

namespace {

ClasseBanco* const kClasses[] = {
    &classeBanco707, &classeBanco237, &classeBanco001, &classeBanco004, &classeBanco275,
    &classeBanco356, &classeBanco033, &classeBanco341, &classeBanco453, &classeBanco422,
    &classeBanco399, &classeBanco479, &classeBanco409, &classeBanco347, &classeBanco653,
    &classeBanco745, &classeBanco748, &classeBanco756, &classeBanco104, &classeBanco246,
    &classeBanco212, &classeBanco643, &classeBanco224, &classeBanco021, &classeBanco604,
    &classeBanco329, &classeBanco457, &classeBanco094,
};

QString codigoClasse(const QString& codigo)
{
    return FormatarTexto(codigo, 3, false, QLatin1Char('0'));
}

ClasseBanco* porCodigoNormalizado(const QString& codigo)
{
    if (codigo.size() != 3)
        return nullptr;
    for (ClasseBanco* c : kClasses)
        if (codigo == QLatin1String(c->nome + 6, 3))
            return c;
    return nullptr;
}

// The slip messages name 229 as 237: 229 collects through Bradesco's rules.
QString codigoMensagemTitulo(const TTitulo& titulo, const QString& codigo)
{
    return titulo.Cedente->ContaBancaria.Banco.Codigo() == QLatin1String("229") ? QStringLiteral("237") : codigo;
}

[[noreturn]] void falhar(const char* formato, const QString& codigo)
{
    throw ErroCobranca(QString::fromUtf8(formato).arg(codigo));
}

const char* const kSemBoletos = "Os boletos para o banco %1 não estão disponíveis";

} // namespace

std::span<ClasseBanco* const> ClassesBanco()
{
    return kClasses;
}

ClasseBanco* EncontrarClasseBanco(const QString& codigo)
{
    return porCodigoNormalizado(codigoClasse(codigo));
}

void DefinirOperacoesArquivo(const QString& codigo, ClasseBanco::GerarRemessaFn gerar,
                             ClasseBanco::LerRetornoFn ler)
{
    ClasseBanco* classe = EncontrarClasseBanco(codigo);
    if (!classe)
        throw ErroCobranca(QStringLiteral("DefinirOperacoesArquivo: não há classe para o banco %1").arg(codigo));
    classe->GerarRemessa = gerar;
    classe->LerRetorno = ler;
}

QString CodigoBancoTitulo(const TTitulo& titulo)
{
    return codigoClasse(titulo.Cedente->ContaBancaria.Banco.Codigo());
}

QString NomeBancoPorCodigo(const QString& codigo)
{
    const QString c = codigoClasse(codigo);
    const ClasseBanco* classe = porCodigoNormalizado(c);
    if (!classe)
        falhar("O banco %1 não está disponível", c);
    if (!classe->GetNomeBanco)
        falhar("O nome do banco %1 não está disponível", c);
    return classe->GetNomeBanco();
}

QString DigitoNossoNumeroPorBanco(const TTitulo& titulo)
{
    const QString c = CodigoBancoTitulo(titulo);
    const ClasseBanco* classe = porCodigoNormalizado(c);
    if (!classe)
        falhar(kSemBoletos, codigoMensagemTitulo(titulo, c));
    if (!classe->CalcularDigitoNossoNumero)
        falhar("O cálculo do dígito do nosso número para o banco %1 não está disponível",
               codigoMensagemTitulo(titulo, c));
    return classe->CalcularDigitoNossoNumero(titulo);
}

QString CampoLivrePorBanco(const TTitulo& titulo)
{
    const QString c = CodigoBancoTitulo(titulo);
    const ClasseBanco* classe = porCodigoNormalizado(c);
    if (!classe)
        falhar(kSemBoletos, codigoMensagemTitulo(titulo, c));
    if (!classe->GetCampoLivreCodigoBarra)
        falhar("A geração de código de barras para títulos do banco %1 não está disponível",
               codigoMensagemTitulo(titulo, c));
    return classe->GetCampoLivreCodigoBarra(titulo);
}

bool FormatarBoletoPorBanco(const TTitulo& titulo, TextosBoleto& textos)
{
    const ClasseBanco* classe = porCodigoNormalizado(CodigoBancoTitulo(titulo));
    if (!classe || !classe->FormatarBoleto)
        return false;
    classe->FormatarBoleto(titulo, textos);
    return true;
}

void RecusarRemessa(const char* codigo, QString (*nome)())
{
    throw ErroCobranca(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                           .arg(QLatin1String(codigo), nome()));
}

void RecusarRetorno(const char* codigo, QString (*nome)())
{
    throw ErroCobranca(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                           .arg(QLatin1String(codigo), nome()));
}

} // namespace tarok::boleto
