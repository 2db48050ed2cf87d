/*
 * Fills a slip layout from one title: the texts, logos, positions and visibility of the elements
 * in its four bands. PreencherBoleto builds a short-lived Preenchimento, which first gets the
 * shared texts from TextosDaPagina and then writes the delivery, receipt, registration and
 * compensation bands. The bank code, the correspondent bank and the layout type choose between the
 * variants at nearly every step. The order matters: a rejected number stops the fill before the
 * layout is touched, the instruction lines are collected before the bands print them, and in each
 * band the logo step comes before the place of payment.
 */
#include "boleto/PreenchimentoBoleto.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/DesenhoBoleto.h"
#include "boleto/Digitos.h"
#include "boleto/FormatoBoleto.h"
#include "boleto/Relogio.h"

namespace tarok::boleto {

using report::Band;
using report::Element;

namespace {

// The bar code as the interbank rule prints it: a narrow element of 0.254 mm (a wide one
// three times that), 13 mm high, so a 44-digit code is 103 mm long.
constexpr double kModuloBarras = 0.254 * 96.0 / 25.4;

const QString kMascaraCPF = QStringLiteral("!000\\.000\\.000\\-00;0; ");
const QString kMascaraCNPJ = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
const QString kMascaraCEP = QStringLiteral("00000-000;0; ");

QString maiusculo(const QString& t)
{
    return t.toUpper();
}

// A payer's or a guarantor's number by its kind: a person's through the CPF mask, a firm's
// through the CNPJ mask, any other as stored.
QString inscricaoImpressa(const TPessoa& pessoa)
{
    switch (pessoa.TipoInscricao) {
    case tiPessoaFisica: return QStringLiteral("CPF: ") + FormatarMascara(kMascaraCPF, pessoa.NumeroCPFCGC);
    case tiPessoaJuridica: return QStringLiteral("CNPJ: ") + FormatarMascara(kMascaraCNPJ, pessoa.NumeroCPFCGC);
    case tiOutro: break;
    }
    return pessoa.NumeroCPFCGC;
}

// The comparison is exact, so a code needs its leading zeros: "1" does not match "001".
bool ehUm(const QString& codigo, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

// Blank or zero raises the layout's message; anything that is no integer the conversion error.
void checarNossoNumero(const QString& nossoNumero)
{
    const QString branco = QStringLiteral("Nosso Número em branco ou Inválido (") + nossoNumero + QStringLiteral(")!");
    // This exit takes the empty string alone. A string of blanks passes it, trims down to nothing
    // and ends in the conversion error below.
    if (nossoNumero.isEmpty())
        throw ErroCobranca(branco);
    QStringView corpo = QStringView(nossoNumero).trimmed();
    // One leading sign is dropped, so "-12" is accepted. A sign further in, as in "12-3", or a
    // blank after the sign, fails the digit test in the loop.
    if (!corpo.isEmpty() && (corpo[0] == u'-' || corpo[0] == u'+'))
        corpo = corpo.mid(1);
    // Testing digit by digit instead of converting to a number means that a long number cannot
    // overflow. The flag stays true while the digits seen are zeros: "000" keeps it, "0010" loses
    // it at the 1.
    bool zero = true;
    for (QChar c : corpo) {
        if (c < u'0' || c > u'9')
            throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(nossoNumero));
        zero = zero && c == u'0';
    }
    // This has to come before the zero test. With no digits the loop never runs and the flag is
    // still true, so a lone "+" would otherwise be reported as a zero number.
    if (corpo.isEmpty())
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(nossoNumero));
    if (zero)
        throw ErroCobranca(branco);
}

} // namespace

// The bank code with its digit, as printed beside the bank's name. The fixed texts take precedence
// over the digit the bank object gives. Bank 237 has a fixed text just for the correspondents 229
// and 707; with another correspondent, or none, it goes on to the general form at the end.
QString TextoCodigoBanco(const TTitulo& t)
{
    const TContaBancaria& conta = t.Cedente->ContaBancaria;
    const QString banco = conta.Banco.Codigo();
    const QString& corr = conta.BancoCorrespondente;
    if (banco == QLatin1String("237") && corr == QLatin1String("229"))
        return QStringLiteral("237-2");
    if (banco == QLatin1String("094"))
        return QStringLiteral("094-1");
    if (banco == QLatin1String("237") && corr == QLatin1String("707"))
        return QStringLiteral("237-4");
    if (banco == QLatin1String("748"))
        return QStringLiteral("748-X");
    if (banco == QLatin1String("329"))
        return QStringLiteral("329-8");
    return banco + QLatin1Char('-') + conta.Banco.Digito();
}

// Bank 399 gets its own layout only while the title is unregistered; a registered one uses the
// general layout. Banks 104 and 021 have theirs whether the title is registered or not.
TipoLayout TipoLayoutDoTitulo(const TTitulo& titulo)
{
    const QString banco = titulo.Cedente->ContaBancaria->Banco.Codigo();
    if (banco == QLatin1String("399") && titulo.CobrancaRegistrada == 0)
        return TipoLayout::SemRegistro;
    if (banco == QLatin1String("104"))
        return TipoLayout::Banco104;
    if (banco == QLatin1String("021"))
        return TipoLayout::Banco021;
    return TipoLayout::Geral;
}

// Steps 1 to 5 of the fill, and the bank's name the bands print.
TextosPagina TextosDaPagina(const TTitulo& t, TipoLayout tipo)
{
    const TContaBancaria& conta = t.Cedente->ContaBancaria;
    const QString banco = conta.Banco.Codigo();
    const bool semRegistro399 = banco == QLatin1String("399") && t.CobrancaRegistrada == 0;
    // Decides whether the agency is left out of the agency and beneficiary box. The general layout
    // does so for any title of bank 399, the unregistered layout just for an unregistered one, the
    // other two not at all. With agency 1234 and beneficiary 56789 the box reads "1234/56789", or
    // "56789" when the agency is left out.
    const bool soCedente = tipo == TipoLayout::Geral ? banco == QLatin1String("399")
                         : tipo == TipoLayout::SemRegistro ? semRegistro399
                                                           : false;
    TextosPagina p;
    TextosBoleto& x = p.caixas;
    // Numbers as stored, without the blanks around them, as the banks' own texts take them.
    const QString cedente = Aparado(t.Cedente->CodigoCedente).toString();
    x.AAgenciaCodigoCedente = soCedente ? cedente : Aparado(conta.CodigoAgencia).toString() + QLatin1Char('/') + cedente;
    // Throws on an empty, zero or non-numeric number, and so has to run before the number is
    // printed or its digit is asked for.
    checarNossoNumero(t.NossoNumero);
    x.ANossoNumero = Aparado(t.NossoNumero).toString();
    // A number 123 with digit 4 prints as "123-4" when the account asks for the digit. An
    // unregistered title of bank 399 on its own layout keeps the bare number even then.
    if (conta.ImprimirDigitoBoleto == 1 && !(tipo == TipoLayout::SemRegistro && semRegistro399))
        x.ANossoNumero += QLatin1Char('-') + t.CalcularDigitoNossoNumero();
    x.ACarteira = Aparado(t.Carteira).toString();
    // Called once the general texts are in x. Nothing changes x afterwards, so what it holds after
    // this call is what the bands print, including the document kind and the bank-use text, which
    // are not set above.
    FormatarBoletoPorBanco(t, x);
    p.nomeBanco = conta.Banco.Nome(); // raises for a bank without class
    return p;
}

namespace {

// One fill of one layout. It holds references to the title and the layout, so both must outlive
// it, and it is meant for a single run: the instruction lines are appended to a list that is not
// emptied first, so a second run would print them twice.
class Preenchimento {
public:
    Preenchimento(TTitulo& t, TLayoutBoleto& l, TipoLayout tipo)
        : t(t), l(l), tipo(tipo), conta(t.Cedente->ContaBancaria), banco(conta.Banco.Codigo()),
          semRegistro399(banco == QLatin1String("399") && t.CobrancaRegistrada == 0)
    {
    }

    void executar()
    {
        // Both the number check and the bank's name can throw here, while the layout is still as
        // it was.
        TextosPagina textos = TextosDaPagina(t, tipo); // steps 1 to 5
        x = std::move(textos.caixas);
        nomeBanco = std::move(textos.nomeBanco);
        cip = conta.CIP;
        // Must come before the bands, which cut their instruction text from the list this builds.
        instrucoes();                     // step 6
        titulo();                         // step 7
        entrega();                        // step 8
        faixa(Faixa::Recibo);             // step 9
        // A value other than tNao prints the registration band. When it is off the band is
        // disabled and not filled, so its elements keep whatever they held. The receipt and
        // compensation bands are filled in either case.
        const bool registro = t.ImprimeFichaRegistro != tNao;
        l.Banda(TLayoutBoleto::NomeBanda(Faixa::Registro)).setEnabled(registro);
        if (registro)
            faixa(Faixa::Registro);      // step 10
        faixa(Faixa::Compensacao);
        // Left to the end because the steps before it change positions and z values; it must see
        // the final ones. It goes over the disabled bands too.
        for (Band& b : l.Relatorio().bands())
            desenho::TextosAcimaDasRegras(b);
    }

private:
    // Joins the base name and the band's suffix, which lets one piece of code fill the same box in
    // each band. It does not ask whether the component exists; for one that a layout may lack, use
    // talvez, which takes the full name and gives null.
    Element& c(const QString& base, Faixa f) { return l.Componente(base + TLayoutBoleto::Sufixo(f)); }
    Element* talvez(const QString& nome) { return l.Tem(nome) ? &l.Componente(nome) : nullptr; }
    // The z values here and in mostrarNaFrente lie outside the 1 and -1 that the logo step uses,
    // so a hidden element goes under a logo and a shown one goes over it. Each of the two sets
    // both fields, so one undoes the other.
    static void esconder(Element& e)
    {
        e.enabled = false;
        e.z = -2;
    }
    static void mostrarNaFrente(Element& e)
    {
        e.enabled = true;
        e.z = 2;
    }

    void instrucoes()
    {
        // For bank 329 on the general layout the title's own instructions come before the
        // generated lines; elsewhere they follow them. The two tests of this flag are opposites,
        // so the instructions are added exactly once.
        const bool banco329 = tipo == TipoLayout::Geral && banco == QLatin1String("329");
        if (banco329)
            linhas += t.Instrucoes;
        if (t.GeraObsevacaoPadraoVariaveis == 1) {
            if (DataDefinida(t.DataProtesto))
                linhas << QStringLiteral("Protestar em ") + DataTexto(t.DataProtesto);
            // Without a rebate date the due date is used, so this line names a date in either
            // case. The discount and interest lines below leave the date phrase out instead. An
            // amount of zero gives no line at all.
            if (t.ValorAbatimento != Currency())
                linhas << QStringLiteral("Conceder abatimento de ") + ValorReais(t.ValorAbatimento)
                        + QStringLiteral(" para pagamento até ")
                        + DataTexto(DataDefinida(t.DataAbatimento) ? t.DataAbatimento : t.DataVencimento);
            if (t.ValorDesconto != Currency())
                linhas << QStringLiteral("Conceder desconto de ") + ValorReais(t.ValorDesconto)
                        + (DataDefinida(t.DataDesconto) ? QStringLiteral(" para pagamento até ") + DataTexto(t.DataDesconto)
                                                        : QString());
            if (t.ValorMoraJuros != Currency())
                linhas << QStringLiteral("Cobrar juros de ") + ValorReais(t.ValorMoraJuros)
                        + QStringLiteral(" por dia de atraso")
                        + (DataDefinida(t.DataMoraJuros)
                               ? QStringLiteral(" para pagamento a partir de ") + DataTexto(t.DataMoraJuros)
                               : QString());
        }
        if (!banco329)
            linhas += t.Instrucoes;
        // These lines name the beneficiary when the correspondent is 320. The unregistered layout
        // leaves out the warning but keeps the two lines after it. Being last in the list, they
        // are the first to be cut when the instruction box is too small.
        if (conta.BancoCorrespondente == QLatin1String("320") && tipo != TipoLayout::Banco021) {
            const TCedente& ced = t.Cedente;
            const TEndereco& e = ced.Endereco;
            if (tipo != TipoLayout::SemRegistro)
                linhas << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + ced.RazaoSocial;
            linhas << ced.RazaoSocial + QStringLiteral(" CNPJ: ") + ced.NumeroCPFCGC;
            linhas << e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP() + QLatin1Char(' ')
                    + e.Bairro + QLatin1Char(' ') + e.Cidade + QLatin1Char(' ') + e.Estado();
        }
    }

    void titulo()
    {
        // The two titles differ in spacing as well as in the dash. For document 123 of a bank
        // named Pine the unregistered one starts "Cobrança - 123 - Pine", the other " Cobrança -
        // 123  Pine" with a leading blank.
        if (tipo == TipoLayout::SemRegistro)
            l.Relatorio().setTitle(QStringLiteral("Cobrança - ") + t.NumeroDocumento + QStringLiteral(" - ") + nomeBanco
                                   + QStringLiteral(" - Sacado: ") + t.Sacado->Nome);
        else
            l.Relatorio().setTitle(QStringLiteral(" Cobrança - ") + t.NumeroDocumento + QStringLiteral("  ") + nomeBanco
                                   + QStringLiteral(" - Sacado: ") + t.Sacado->Nome);
    }

    // A size the logo step sets in points. A name taller than its designed box (15 points
    // in the delivery band's 16 pixels) lets the box grow down to the text's height, as a
    // control grows to show its whole text: the band's ruling lies below either.
    static void tamanho(Element& rotulo, double pontos)
    {
        rotulo.font.pointSize = pontos;
        // Points to pixels at 96 per inch: 15 points give 20 pixels, so a 16-pixel box grows to
        // 20, while 10 points give about 13.3 and leave it alone. The box is never made smaller.
        const double altura = pontos * 96.0 / 72.0;
        if (rotulo.geometry.height() < altura)
            rotulo.geometry.setHeight(altura);
    }

    // The logo step: the bank-name label, the band's logos, the label's size.
    void logo(Faixa f)
    {
        report::Band& banda = l.Banda(TLayoutBoleto::NomeBanda(f));
        // The bank-name label is left untouched as well. That does not disturb localPagamento,
        // which returns for this layout before it would read the label.
        if (tipo == TipoLayout::Banco021)
            return; // the one logo of the layout stays, whatever the bank
        Element& rotulo = c(QStringLiteral("txtNomeBanco"), f);
        // Starts from the name in each case; the branches below clear it again where the logo
        // takes its place.
        rotulo.text = nomeBanco;
        // Empty every logo of the band, keeping each picture to put the bank's own back.
        QHash<QString, QImage> figuras;
        // The pictures put back later are the ones found here, so the layout must arrive with its
        // logos loaded. A bank that no branch below restores is left without a logo in this band.
        for (Element& e : banda.elements())
            if (e.kind == report::ElementKind::Image && e.name.startsWith(QLatin1String("imgNomeBanco"), Qt::CaseInsensitive)) {
                figuras.insert(e.name, e.picture);
                e.picture = QImage();
            }
        // Puts one saved picture back, in front of the text or behind it. An empty name, or one
        // the band does not have, is ignored, so callers need not check first. The collecting loop
        // ignores case but this lookup does not: the name must be spelt as the element's own.
        auto repor = [&](const QString& nome, bool acima) {
            if (nome.isEmpty() || !figuras.contains(nome))
                return;
            Element& img = l.Componente(nome);
            img.picture = figuras.value(nome);
            img.z = acima ? 1 : -1;
        };
        const bool entrega = f == Faixa::Entrega;

        if (tipo == TipoLayout::Banco104) {
            // Bank 104 shows its logo in place of the name. Another bank on this layout gets its
            // name at 10 points and no logo.
            if (banco == QLatin1String("104")) {
                repor(QStringLiteral("imgNomeBanco") + TLayoutBoleto::Sufixo(f), true);
                if (!entrega)
                    tamanho(rotulo, 15);
                rotulo.text.clear();
            } else {
                tamanho(rotulo, 10);
            }
            return;
        }
        if (tipo == TipoLayout::SemRegistro) {
            if (banco == QLatin1String("033")) {
                tamanho(rotulo, 15);
            } else if (banco == QLatin1String("399")) {
                // The lookup result is dereferenced without a test here and for 356 below. That
                // holds because both codes are in the logo table; taking either out of it would
                // make this a null dereference. The name stays printed along with the logo for
                // both.
                repor(desenho::NomeImagemLogo(*LogoDoBanco(banco), f), true);
            } else if (banco == QLatin1String("356")) {
                repor(desenho::NomeImagemLogo(*LogoDoBanco(banco), f), true);
            } else if (banco == QLatin1String("004")) {
                tamanho(rotulo, 8);
            } else if (banco == QLatin1String("748")) {
                tamanho(rotulo, 10);
                rotulo.font.bold = true;
            } else {
                tamanho(rotulo, 10);
            }
            return;
        }

        // A bank outside the table, such as 001 or 004, gives an empty image name, and repor then
        // does nothing.
        const LogoBanco* logoBanco = LogoDoBanco(banco);
        const QString imagem = logoBanco ? desenho::NomeImagemLogo(*logoBanco, f) : QString();
        if (banco == QLatin1String("033")) {
            tamanho(rotulo, 15);
            // The delivery band shows bank 033 by name at 15 points, with no logo. The other bands
            // show the logo and no name.
            if (!entrega) {
                repor(imagem, true);
                rotulo.text.clear();
            }
        } else if (ehUm(banco, {"246", "212"})) {
            repor(imagem, true);
            if (!entrega)
                tamanho(rotulo, 15);
            rotulo.text.clear();
        } else if (banco == QLatin1String("399")) {
            // In the delivery band the name prints over the logo.
            repor(imagem, !entrega);
        } else if (banco == QLatin1String("356")) {
            repor(imagem, true);
        } else if (ehUm(banco, {"748", "341", "653", "756", "643", "329", "604", "457", "094"})) {
            repor(imagem, true);
            rotulo.text.clear();
        } else if (ehUm(banco, {"707", "224"})) {
            repor(imagem, true); // the delivery band has no image for these
            rotulo.text.clear();
        } else if (banco == QLatin1String("004")) {
            tamanho(rotulo, 8);
        } else {
            tamanho(rotulo, 10);
        }
    }

    // Layouts 021 and 104 always print the code and its digit.
    QString textoCodigoBanco() const
    {
        return tipo == TipoLayout::Geral || tipo == TipoLayout::SemRegistro
            ? TextoCodigoBanco(t)
            : banco + QLatin1Char('-') + conta.Banco.Digito();
    }

    // Writes the caption and the text of the place of payment. The general caption ends with the
    // current text of the bank-name label, so logo must already have run for the same band;
    // otherwise the label would still hold its earlier text.
    void localPagamento(Faixa f)
    {
        const bool entrega = f == Faixa::Entrega;
        Element& legenda = l.Componente(entrega ? QStringLiteral("lblLocalPagamentoEntrega") : c(QStringLiteral("lblLocalPagamento"), f).name);
        Element& valor = c(QStringLiteral("txtLocalPagamento"), f);
        if (tipo == TipoLayout::Banco021) {
            valor.text = maiusculo(t.LocalPagamento);
            valor.font.pointSize = 8;
            return;
        }
        if (tipo == TipoLayout::Banco104) {
            legenda.text = QStringLiteral("Local de Pagamento");
            valor.text = maiusculo(t.LocalPagamento);
            return;
        }
        // Bank 237 gets the short caption only with correspondent 229 or 707. With any other it
        // falls to the last branch, which names the bank.
        const QString& corr = conta.BancoCorrespondente;
        if (banco == QLatin1String("341"))
            legenda.text = QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
        else if (banco == QLatin1String("399"))
            legenda.text = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        else if (banco == QLatin1String("409"))
            legenda.text = QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
        else if (ehUm(banco, {"001", "329"})
                 || (banco == QLatin1String("237") && (corr == QLatin1String("229") || corr == QLatin1String("707"))))
            legenda.text = QStringLiteral("Local de Pagamento");
        else
            legenda.text = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ")
                + c(QStringLiteral("txtNomeBanco"), f).text + QLatin1Char(')');
        // Bank 409 prints the place as it was entered, the others in capitals. The size is set on
        // the general layout alone, so the unregistered one keeps the size it was designed with.
        valor.text = banco == QLatin1String("409") ? t.LocalPagamento : maiusculo(t.LocalPagamento);
        if (tipo == TipoLayout::Geral)
            valor.font.pointSize = banco == QLatin1String("001") ? 7 : 8;
    }

    QString moeda() const
    {
        if (tipo == TipoLayout::Banco021 || tipo == TipoLayout::Banco104)
            return QStringLiteral("R$");
        return banco == QLatin1String("399") ? QStringLiteral("REAL") : QStringLiteral("R$");
    }

    // Taken from the clock and not from the title, so the same title printed on another day shows
    // another date.
    QString dataProcessamento() const { return DataTexto(DataDe(DataAtual())); }

    void entrega()
    {
        report::Band& banda = l.Banda(TLayoutBoleto::NomeBanda(Faixa::Entrega));
        // Only aNao switches the delivery band off. The return leaves its texts as they were, and
        // the band is enabled explicitly otherwise, since the layout may arrive with it disabled.
        if (t.ImprimeComprovanteEntrega == aNao) {
            banda.setEnabled(false);
            return;
        }
        banda.setEnabled(true);
        const Faixa f = Faixa::Entrega;
        logo(f);
        localPagamento(f);
        c(QStringLiteral("txtCodigoBanco"), f).text = textoCodigoBanco();
        c(QStringLiteral("txtDataVencimento"), f).text = DataTexto(t.DataVencimento);
        QString cedente = maiusculo(t.Cedente->Nome);
        // This band builds the beneficiary's name itself instead of calling nomeCedente, so the
        // CNPJ form is not used here.
        if (tipo != TipoLayout::Banco021 && conta.BancoCorrespondente == QLatin1String("707"))
            cedente += QStringLiteral(" / BANCO DAYCOVAL S.A");
        c(QStringLiteral("txtNomeCedente"), f).text = cedente;
        c(QStringLiteral("txtAgenciaCodigoCedente"), f).text = x.AAgenciaCodigoCedente;
        c(QStringLiteral("txtNumeroDocumento"), f).text = t.NumeroDocumento;
        c(QStringLiteral("txtDataProcessamento"), f).text = dataProcessamento();
        c(QStringLiteral("txtNossoNumero"), f).text = x.ANossoNumero;
        c(QStringLiteral("txtEspecieMoeda"), f).text = moeda();
        c(QStringLiteral("txtValorDocumento"), f).text = ValorTexto(t.ValorDocumento);
        c(QStringLiteral("txtSacadoNome"), f).text = maiusculo(t.Sacado->Nome);
    }

    // The beneficiary's name as a band prints it; the first rule that fits wins. Layout 021 prints
    // the plain name except in the registration band. Correspondent 707 comes before the CNPJ
    // form, so a title on the unregistered layout with that correspondent shows no number. The
    // number is printed as stored, without a mask, and an empty one brings back the plain name.
    QString nomeCedente(Faixa f) const
    {
        const QString nome = maiusculo(t.Cedente->Nome);
        const QString& corr = conta.BancoCorrespondente;
        if (tipo == TipoLayout::Banco021 && f != Faixa::Registro)
            return nome;
        if (corr == QLatin1String("707"))
            return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
        const bool formaCnpj = tipo == TipoLayout::SemRegistro || corr == QLatin1String("637");
        if (formaCnpj && !t.Cedente->NumeroCPFCGC.isEmpty())
            return nome + QStringLiteral("      CNPJ: ") + t.Cedente->NumeroCPFCGC;
        return nome;
    }

    void blocoCedente(Faixa f)
    {
        Element* endereco = talvez(QStringLiteral("txtEnderecoCedente") + TLayoutBoleto::Sufixo(f));
        if (!endereco)
            return; // the layout prints no beneficiary address
        Element& nome = c(QStringLiteral("txtNomeCedente"), f);
        Element& legenda = c(QStringLiteral("lblNomeCedente"), f);
        // The compensation band of layout 021 is set out as if there were no address, even when
        // the beneficiary has one.
        const bool comEndereco = !t.Cedente->EnderecoCedente.isEmpty()
            && !(tipo == TipoLayout::Banco021 && f == Faixa::Compensacao);
        struct Posicoes { double nomeCom, endCom, legCom, nomeSem, endSem, legSem; };
        // Tops in pixels for each band, first with an address and then without. In the receipt, an
        // address puts the name at left 48 and top 61, the caption at 63 and the address at 74.
        // Without one, the name goes to left 8 and top 71, below the caption at 61. Both branches
        // set every position, so neither depends on how the layout stood before.
        const Posicoes p = f == Faixa::Recibo ? Posicoes{61, 74, 63, 71, 74, 61}
                         : f == Faixa::Registro ? Posicoes{59, 72, 61, 68, 72, 59}
                                                : Posicoes{63, 76, 65, 72, 76, 61};
        if (comEndereco) {
            nome.geometry.moveTo(48, p.nomeCom);
            endereco->geometry.moveTop(p.endCom);
            endereco->text = t.Cedente->EnderecoCedente;
            endereco->enabled = true;
            legenda.geometry.moveTop(p.legCom);
        } else {
            nome.geometry.moveTo(8, p.nomeSem);
            endereco->geometry.moveTop(p.endSem);
            endereco->text.clear();
            esconder(*endereco);
            legenda.geometry.moveTop(p.legSem);
        }
    }

    void linhaDigitavelRecibo()
    {
        if (tipo == TipoLayout::Banco104 || tipo == TipoLayout::SemRegistro)
            return; // 104 writes both lines after the compensation form; the unregistered receipt has none
        Element& linha = l.Componente(QStringLiteral("txtLinhaDigitavel"));
        Element& reciboSacado = l.Componente(QStringLiteral("lblReciboSacado"));
        Element& reciboPagador = l.Componente(QStringLiteral("lblReciboPagador"));
        // With "1" the receipt shows the digit line in front and "Recibo Pagador" in place of the
        // other caption; any other value reverses this. Both branches write all three elements, so
        // the choice made for an earlier title does not linger.
        if (t.Cedente->LinhaDigitavelRecibPagador == QLatin1String("1")) {
            linha.text = t.CodigoBarra().LinhaDigitavel();
            mostrarNaFrente(linha);
            esconder(reciboSacado);
            reciboPagador.enabled = true;
            reciboPagador.text = QStringLiteral("Recibo Pagador");
        } else {
            linha.text.clear();
            esconder(linha);
            mostrarNaFrente(reciboSacado);
            reciboPagador.enabled = false;
            reciboPagador.text.clear();
        }
    }

    QString legendaInstrucoes(Faixa f) const
    {
        // "S" puts the responsibility on the guarantor, any other value on the beneficiary. On
        // layout 104 the guarantor's text ends with a full stop in the registration band and
        // without one in the others.
        const bool sacador = conta.BoletoResponsabilidade == QLatin1String("S");
        if (tipo == TipoLayout::Banco104) {
            if (!sacador)
                return QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
            return f == Faixa::Registro ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                        : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)");
        }
        return sacador ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                        "responsabilidade do Sacador/Avalista.)")
                       : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                        "responsabilidade do beneficiário.)");
    }

    // Zero and negative amounts leave the box blank instead of printing 0,00 or a minus sign.
    static QString positivo(Currency v) { return v > Currency() ? ValorTexto(v) : QString(); }

    void faixa(Faixa f)
    {
        // Fills the label that localPagamento reads two steps below, so these must keep their
        // order.
        logo(f);
        c(QStringLiteral("txtCodigoBanco"), f).text = textoCodigoBanco();
        localPagamento(f);
        c(QStringLiteral("txtDataVencimento"), f).text = DataTexto(t.DataVencimento);
        if (tipo == TipoLayout::SemRegistro)
            c(QStringLiteral("txtParcela"), f).text = Aparado(t.Parcela).toString();
        c(QStringLiteral("txtNomeCedente"), f).text = nomeCedente(f);
        blocoCedente(f);
        if (tipo == TipoLayout::SemRegistro && f == Faixa::Recibo) {
            l.Componente(QStringLiteral("txtCedenteRuaNumeroComplementoBairro")).text = t.Cedente->Endereco->Rua;
            l.Componente(QStringLiteral("txtCedenteCEPEstado")).text = t.Cedente->Endereco->Complemento;
        }
        c(QStringLiteral("txtAgenciaCodigoCedente"), f).text = x.AAgenciaCodigoCedente;
        if (f == Faixa::Recibo)
            linhaDigitavelRecibo();
        c(QStringLiteral("lblInstrucoes"), f).text = legendaInstrucoes(f);
        c(QStringLiteral("txtDataDocumento"), f).text = DataTexto(t.DataDocumento);
        c(QStringLiteral("txtNumeroDocumento"), f).text = t.NumeroDocumento;
        // The registration band's element has a name of its own instead of the usual base and
        // suffix. A layout may have no such box, so it is looked up without requiring it.
        if (Element* e = talvez(f == Faixa::Registro ? QStringLiteral("txtCip2") : c_nome(QStringLiteral("txtCIP"), f)))
            e->text = cip;

        QString especie = x.AEspecieDocumento;
        if ((tipo == TipoLayout::Geral || tipo == TipoLayout::SemRegistro) && banco == QLatin1String("399"))
            especie = QStringLiteral("PD");
        QString aceite = t.AceiteDocumento == adNao ? QStringLiteral("N") : QStringLiteral("S");
        QString processamento = dataProcessamento();
        // Clears the "PD" set just above, along with the acceptance and the processing date. Both
        // conditions are needed because the layout type comes from the caller: a registered title
        // of bank 399 sent to this layout keeps all three.
        if (tipo == TipoLayout::SemRegistro && semRegistro399) {
            especie.clear();
            aceite.clear();
            processamento.clear();
        }
        c(QStringLiteral("txtEspecieDocumento"), f).text = especie;
        c(QStringLiteral("txtAceite"), f).text = aceite;
        c(QStringLiteral("txtDataProcessamento"), f).text = processamento;
        c(QStringLiteral("txtNossoNumero"), f).text = x.ANossoNumero;
        c(QStringLiteral("txtUsoBanco"), f).text = x.AUsoBanco;
        c(QStringLiteral("txtEspecieMoeda"), f).text = moeda();
        // Quantity and unit value are left blank for every title; clearing them removes any text
        // the layout came with.
        c(QStringLiteral("txtQuantidadeMoeda"), f).text.clear();
        c(QStringLiteral("txtValorMoeda"), f).text.clear();
        c(QStringLiteral("txtValorDocumento"), f).text = ValorTexto(t.ValorDocumento);
        // Only the lines the box holds: one more would be drawn over the payer's row.
        Element& instrucoes = c(QStringLiteral("txtInstrucoes"), f);
        const qsizetype cabem = desenho::LinhasQueCabem(instrucoes, linhas);
        instrucoes.text = linhas.mid(0, cabem).join(QLatin1Char('\n'));
        // Keeps the worst case over the bands: with 9 lines, a box for 7 and a box for 8 leave 2
        // and 1 out, and the result is 2. The value already in the layout takes part in the
        // comparison, so a fill can raise it but not lower it.
        l.InstrucoesOmitidas = std::max(l.InstrucoesOmitidas, int(linhas.size() - cabem));

        // An unregistered title of bank 341 on the general layout prints neither the portfolio nor
        // these amounts, and the captions for other deductions and additions go blank with them.
        const bool semValores = tipo == TipoLayout::Geral && banco == QLatin1String("341") && t.CobrancaRegistrada == 0;
        if (semValores) {
            c(QStringLiteral("txtCarteira"), f).text.clear();
            c(QStringLiteral("txtValorDescontoAbatimento"), f).text.clear();
            c(QStringLiteral("txtValorCobrado"), f).text.clear();
            c(QStringLiteral("txtValorMoraMultaB"), f).text.clear();
            c(QStringLiteral("lblOutrasDeducoes"), f).text.clear();
            c(QStringLiteral("lblOutrosAcrescimos"), f).text.clear();
        } else {
            // Portfolio 101 of bank 033 prints as "RCR"; 102 would print as it is. The test uses
            // the text left by the bank's own formatting, not the title's raw field.
            const bool rcr = tipo != TipoLayout::Banco021 && tipo != TipoLayout::Banco104 && banco == QLatin1String("033")
                && x.ACarteira == QLatin1String("101");
            c(QStringLiteral("txtCarteira"), f).text = rcr ? QStringLiteral("RCR") : x.ACarteira;
            c(QStringLiteral("txtValorDescontoAbatimento"), f).text = positivo(t.DescontoAbatimento);
            c(QStringLiteral("txtValorCobrado"), f).text = positivo(t.ValorCobrado);
            c(QStringLiteral("txtValorMoraMultaB"), f).text = positivo(t.ValorOutrosCreditos);
        }
        c(QStringLiteral("txtValorDescontoAbatimentoB"), f).text.clear();
        c(QStringLiteral("txtValorMoraMulta"), f).text.clear();

        const TPessoa& sacado = t.Sacado;
        c(QStringLiteral("txtSacadoNome"), f).text = maiusculo(sacado.Nome);
        c(QStringLiteral("txtSacadoCPFCGC"), f).text = inscricaoImpressa(sacado);
        const TEndereco& e = sacado.Endereco;
        // The separators are printed even when a part is empty: "Rua A" and "10" without a
        // complement give "RUA A, 10" followed by three blanks.
        c(QStringLiteral("txtSacadoRuaNumeroComplemento"), f).text =
            maiusculo(e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento);
        c(QStringLiteral("txtSacadoCEPBairroCidadeEstado"), f).text =
            maiusculo(FormatarMascara(kMascaraCEP, e.CEP()) + QStringLiteral("    ") + e.Bairro + QStringLiteral("    ")
                      + e.Cidade + QStringLiteral("    ") + e.Estado());
        // On the general and unregistered layouts an unregistered title of bank 399 leaves this
        // box empty. Layouts 021 and 104 print the number whatever the bank.
        const bool baixaVazia = tipo != TipoLayout::Banco021 && tipo != TipoLayout::Banco104 && semRegistro399;
        c(QStringLiteral("txtCodigoBaixa"), f).text = baixaVazia ? QString() : x.ANossoNumero;

        if (tipo == TipoLayout::Banco021) {
            // Layout 021 has one key box per band, numbered 1 for the receipt, 2 for the
            // registration and 3 for the compensation band.
            const int n = f == Faixa::Recibo ? 1 : f == Faixa::Registro ? 2 : 3;
            l.Componente(QStringLiteral("txtChaveASBACE%1").arg(n)).text = QStringLiteral("CHAVE ASBACE: ") + t.ChaveASBACE;
        }

        if (f != Faixa::Registro) {
            Element& legenda = c(QStringLiteral("lblSacadoAvalista"), f);
            Element& nome = c(QStringLiteral("txtSacadoAvalistaNome"), f);
            Element& doc = c(QStringLiteral("txtSacadoAvalistaCPFCGC"), f);
            const TPessoa& avalista = t.SacadoAvalista;
            // The name alone decides. Without it the caption is cleared too, so that it does not
            // stand over an empty row, and a stored number is not printed.
            if (!avalista.Nome.isEmpty()) {
                nome.text = maiusculo(avalista.Nome);
                doc.text = inscricaoImpressa(avalista);
            } else {
                legenda.text.clear();
                nome.text.clear();
                doc.text.clear();
            }
        }

        if (f == Faixa::Compensacao) {
            const QString linha = t.CodigoBarra().LinhaDigitavel();
            l.Componente(QStringLiteral("txtLinhaDigitavel3")).text = linha;
            const TCobCodBar codigo = t.CodigoBarra();
            Element& barras = l.Componente(QStringLiteral("imgCodigoBarras3"));
            barras.picture = codigo.Imagem();
            const QString padrao = codigo.CodificarBarras();
            // The encoder answers with the word "Erro" when it has no pattern to give. It is
            // replaced by an empty text so that the word is not taken for a bar pattern.
            barras.text = padrao == QLatin1String("Erro") ? QString() : padrao;
            // 0.254 mm at 96 pixels per inch comes to 0.96 pixel for a narrow bar.
            barras.moduleWidth = kModuloBarras;
            if (tipo == TipoLayout::Banco104)
                l.Componente(QStringLiteral("txtLinhaDigitavel4")).text = t.CodigoBarra().LinhaDigitavel();
        }
    }

    // Gives the name without looking the component up, so that talvez can test it first.
    static QString c_nome(const QString& base, Faixa f) { return base + TLayoutBoleto::Sufixo(f); }

    TTitulo& t;
    TLayoutBoleto& l;
    const TipoLayout tipo;
    // Declared before banco and semRegistro399 on purpose: members are initialised in the order of
    // declaration, and those two are worked out from this one.
    const TContaBancaria& conta;
    const QString banco;
    const bool semRegistro399;
    TextosBoleto x;
    QString cip;
    // Shared by the three bands that print instructions. Each cuts its own copy to the size of its
    // box, so the list itself must stay whole.
    QStringList linhas;
    QString nomeBanco;
};

} // namespace

// Expects a layout that has not been filled for another title: emptied logos and cleared captions
// are not all written back. If it throws midway through the bands, those already written stay
// changed.
void PreencherBoleto(TTitulo& titulo, TLayoutBoleto& layout, TipoLayout tipo)
{
    Preenchimento(titulo, layout, tipo).executar();
}

} // namespace tarok::boleto
