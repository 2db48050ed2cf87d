// Caixa Econômica Federal: the 17-digit nosso número spread over the free field.
#include "boleto/banks/Cob104.h"
#include "boleto/BancoRegras.h"
#include "boleto/CobrancaErro.h"

namespace tarok::boleto {
using namespace regras;

namespace {

QString nome() { return QStringLiteral("Caixa Econ. Federal"); }

Digito digito(const TTitulo& t) { return modulo11(Digitos() << zeros(NossoNumero(t), 17), 9); }

Digitos codigoCedente6(const TTitulo& t) { return Digitos() << zeros(CodigoCedente(t), 6); }

// The beneficiary code's digit by Caixa's rule.
Digito digitoDaRegra(const Digitos& codigo) { return modulo11(codigo, 9); }

// The beneficiary code's digit by Caixa's rule, and the one the slip types beside the code.
void conferirDigitoCodigoCedente(const TTitulo& t, const Digitos& codigo)
{
    const QStringView digitado = DigitoCodigoCedente(t).texto;
    if (digitado.isEmpty())
        return;
    const Digito calculado = digitoDaRegra(codigo);
    if (mesmoDigito(digitado, calculado))
        return;
    const std::string_view seis = codigo.vista();
    throw ErroCobranca(QStringLiteral("O %1 traz o dígito %2, e a Caixa (banco 104) dá o dígito %3 ao código do "
                                      "beneficiário %4 (módulo 11): o banco não acharia o beneficiário")
                           .arg(CampoDoTitulo(QStringLiteral("Cedente.DigitoCodigoCedente"), t), digitado.toString(),
                                TextoDigito(calculado),
                                QString::fromLatin1(seis.data(), qsizetype(seis.size()))));
}

void campoLivre(const TTitulo& t, CampoLivre& c)
{
    const Digitos n = Digitos() << zeros(NossoNumero(t), 17);
    const std::string_view v = n.vista();
    if (cedente(t).Cedente7posicoes) {
        c << zeros(CodigoCedente(t), 7);
    } else {
        // A typed digit is the rule's or refused; where none is typed the bank still finds
        // the beneficiary only by the rule's.
        const Digitos codigo = codigoCedente6(t);
        conferirDigitoCodigoCedente(t, codigo);
        c << codigo << digitoDaRegra(codigo);
    }
    c << v.substr(2, 3) << v.substr(0, 1) << v.substr(5, 3) << v.substr(1, 1) << v.substr(8, 9);
    c << DigitoDe(ValorModulo11(c.vista(), 9));
}

QString especie(TEspecieDocumento e)
{
    switch (e) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    default: return {};
    }
}

// The digit printed beside the code. A six-digit code's is the one its bar code carries: a
// typed digit is taken only where it is the rule's ("07" is 7), so the page prints the rule's
// whether it was typed, typed with its zeros and blanks, or left empty. A seven-digit code's
// digit goes nowhere else, and is printed as typed.
QString digitoImpresso(const TTitulo& t)
{
    if (cedente(t).Cedente7posicoes)
        return guardado(DigitoCodigoCedente(t));
    const Digitos codigo = codigoCedente6(t);
    conferirDigitoCodigoCedente(t, codigo);
    return TextoDigito(digitoDaRegra(codigo));
}

void formatar(const TTitulo& t, TextosBoleto& x)
{
    x.AAgenciaCodigoCedente = Z(CodigoAgencia(t), 4) + "/"
        + Z(CodigoCedente(t), cedente(t).Cedente7posicoes ? 7 : 6) + "-" + digitoImpresso(t);
    x.ANossoNumero = Z(NossoNumero(t), 17) + "-" + digito(t);
    x.ACarteira = E(t.Carteira, 2);
    x.AEspecieDocumento = especie(t.EspecieDocumento);
    x.AUsoBanco = aparado(conta(t).UsoBanco);
}

} // namespace

void ConferirDigitoCodigoCedente104(const TTitulo& t)
{
    if (!cedente(t).Cedente7posicoes && !DigitoCodigoCedente(t).texto.isEmpty())
        conferirDigitoCodigoCedente(t, codigoCedente6(t));
}

ClasseBanco classeBanco104 = classeBanco<campoLivre, digito>("TBanco104", nome, formatar, nullptr, nullptr);

} // namespace tarok::boleto
