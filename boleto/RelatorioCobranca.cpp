// The collection as a plain-text report.
#include "boleto/Cobranca.h"
#include "boleto/Digitos.h"
#include "boleto/FormatoBoleto.h"
#include "boleto/Inscricao.h"

namespace tarok::boleto {

namespace {

// In the mask text each doubled backslash is a single one, standing before a separator character.
const QString kMascaraCPF = QStringLiteral("!###\\.###\\.###\\.###\\-##;0; ");
// Fourteen places in groups of 2, 3, 3, 4 and 2.
const QString kMascaraCNPJ = QStringLiteral("!##\\.###\\.###\\/####\\-##;0; ");
const QString kMascaraCEP = QStringLiteral("#####\\-##;0; ");

// Ties an occurrence to the label the report prints for it. The label points at a string literal,
// so it lives as long as the program; its bytes are read as UTF-8, and the source has to keep that
// encoding or the accents break.
struct Ocorrencia {
    TTipoOcorrencia tipo;
    const char* texto;
};

// Searched from the top, and the first match wins, so the order of the rows matters only if a type
// appears twice. A type added to the enumeration without a row here still compiles and prints the
// fallback line of linhaOcorrencia.
const Ocorrencia kOcorrencias[] = {
    {toRemessaRegistrar, "Registrar o título no banco"},
    {toRemessaBaixar, "Baixar o título no banco"},
    {toRemessaDebitarEmConta, "Debitar em conta"},
    {toRemessaConcederAbatimento, "Conceder abatimento"},
    {toRemessaCancelarAbatimento, "Cancelar abatimento"},
    {toRemessaConcederDesconto, "Conceder desconto"},
    {toRemessaCancelarDesconto, "Cancelar desconto"},
    {toRemessaAlterarVencimento, "Alterar vencimento"},
    {toRemessaProtestar, "Protestar o título"},
    {toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
    {toRemessaDispensarJuros, "Dispensar juros"},
    {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
    {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
    {toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
    {toRetornoRegistroRecusado, "Registro do título foi recusado"},
    {toRetornoComandoRecusado, "Comando recusado"},
    {toRetornoLiquidado, "O título foi liquidado"},
    {toRetornoBaixado, "O título foi baixado"},
    {toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
    {toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
    {toRetornoTituloEmSer, "Título em ser"},
    {toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
    {toRetornoAbatimentoConcedido, "Abatimento concedido"},
    {toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
    {toRetornoAbatimentoCancelado, "Abatimento cancelado"},
    {toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
    {toRetornoDescontoConcedido, "Desconto concedido"},
    {toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
    {toRetornoDescontoCancelado, "Desconto cancelado"},
    {toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
    {toRetornoDadosAlterados, "Dados alterados"},
    {toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
    {toRetornoVencimentoAlterado, "Vencimento alterado"},
    {toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
    {toRetornoProtestado, "Título protestado"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
    {toRetornoProtestoSustado, "Protesto sustado"},
    {toRetornoDebitoEmConta, "Debitado em conta"},
    {toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
    {toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
    {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
    {toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
    {toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
    {toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
    {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
    {toRetornoJurosDispensados, "Juros dispensados"},
    {toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
    {toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
    {toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
    {toRetornoDespesasProtesto, "Despesas com protesto"},
    {toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
    {toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
    {toRetornoDebitoTarifas, "Débito de tarifas"},
    {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
};

// Scans kOcorrencias for the type and returns a complete line, label included. Some line always
// comes back, so titulo can append it without a check.
QString linhaOcorrencia(TTipoOcorrencia tipo)
{
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == tipo)
            return QStringLiteral("Tipo ocorrência  : ") + QString::fromUtf8(o.texto);
    // Reached only by a type that has no row. This is not the text of toRetornoOutrasOcorrencias,
    // which has a row of its own ("Outra ocorrência de retorno").
    return QStringLiteral("Tipo ocorrência  : Outra ocorrência não identificada");
}

// Decides whether a line is worth printing: a text of spaces or line breaks alone counts as blank.
// The trimming serves the test only, and a caller that wants the printed text trimmed has to trim
// it itself.
bool emBranco(const QString& t)
{
    return t.trimmed().isEmpty();
}

// A number that is no CPF or CNPJ of its kind (one a return file holds so) prints as it is:
// through the mask its characters would land shifted, and read as another number.
QString inscricao(const TPessoa& p, const QString& mascara)
{
    return InscricaoAceita(p.TipoInscricao, p.NumeroCPFCGC) ? FormatarMascara(mascara, p.NumeroCPFCGC) : p.NumeroCPFCGC;
}

// Appends up to three lines about a person: name and number, address, bank account. Each starts
// with one space, which sets it under the CEDENTE or SACADO heading that titulo writes just before
// the call.
void pessoa(QStringList& r, const TPessoa& p)
{
    // There is no default: an inscription type outside these three prints no name line, while the
    // address and account below still follow.
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        r << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ") + inscricao(p, kMascaraCPF);
        break;
    case tiPessoaJuridica:
        r << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ") + inscricao(p, kMascaraCNPJ);
        break;
    case tiOutro:
        // A number of another kind has no mask and prints as stored.
        r << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC;
        break;
    }
    const TEndereco& e = p.Endereco;
    // The parts are joined so that one test covers all seven: the line is dropped only when every
    // one is blank. With only Cidade filled the line prints, and the separators around the empty
    // parts stay. EMail is neither tested nor printed.
    if (!emBranco(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado() + e.CEP()))
        r << QStringLiteral(" Endereço        : ") + e.Rua + QLatin1Char(' ') + e.Numero + QLatin1Char(' ') + e.Complemento
                + QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ") + e.Estado()
                + QStringLiteral(" - ") + FormatarMascara(kMascaraCEP, e.CEP());
    const TContaBancaria& c = p.ContaBancaria;
    // The bank code alone decides: an agency and account held without a code are not printed.
    if (!c.Banco.Codigo().trimmed().isEmpty())
        r << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + QLatin1Char('-') + c.Banco.Digito()
                + QStringLiteral(" - ") + c.Banco.Nome() + QStringLiteral(" / ") + c.CodigoAgencia.trimmed()
                + QStringLiteral(" / ") + c.NumeroConta.trimmed() + QLatin1Char('-') + c.DigitoConta.trimmed();
}

// Appends one slip's block in a fixed order. The occurrence, the face value and the two headings
// print for every slip; most other lines appear only when their field holds something, so the
// number of lines differs from slip to slip.
void titulo(QStringList& r, const TTitulo& t)
{
    r << QString();
    r << linhaOcorrencia(t.TipoOcorrencia);
    if (!emBranco(t.MotivoRejeicaoComando))
        r << QStringLiteral("Motivo rejeição  : ") + t.MotivoRejeicaoComando;
    if (!emBranco(t.SeuNumero))
        r << QStringLiteral("Seu número       : ") + t.SeuNumero;
    // The blank test comes first, so no check digit is calculated here for a slip that has no
    // number yet.
    if (!emBranco(t.NossoNumero)) {
        QString linha = QStringLiteral("Nosso número     : ") + t.NossoNumero;
        // The digit is worked out at print time and added only when the setting is exactly 1; with
        // any other value the number stands alone.
        if (t.Cedente->ContaBancaria->ImprimirDigitoBoleto == 1)
            linha += QLatin1Char('-') + t.CalcularDigitoNossoNumero();
        r << linha;
    }
    if (!emBranco(t.Carteira))
        r << QStringLiteral("Carteira         : ") + t.Carteira;
    if (!emBranco(t.NumeroDocumento))
        r << QStringLiteral("Número documento : ") + t.NumeroDocumento;
    // Label and date pairs in the order they print; an undefined date skips its line. The labels
    // are plain char literals with accents, hence the UTF-8 conversion in the loop.
    const std::pair<const char*, TDateTime> datas[] = {
        {"Data documento   : ", t.DataDocumento},
        {"Data vencimento  : ", t.DataVencimento},
        {"Data ocorrência  : ", t.DataOcorrencia},
        {"Data crédito     : ", t.DataCredito},
    };
    for (const auto& [rotulo, data] : datas)
        if (DataDefinida(data))
            r << QString::fromUtf8(rotulo) + DataTexto(data);
    // The face value prints even at zero, unlike the amounts below, which need to be above zero to
    // get a line.
    r << QStringLiteral("Valor documento  : ") + ValorTexto(t.ValorDocumento);
    const Currency zero;
    if (t.ValorDespesaCobranca > zero)
        r << QStringLiteral("Despesa cobrança : ") + ValorTexto(t.ValorDespesaCobranca);
    if (DataDefinida(t.DataAbatimento))
        r << QStringLiteral("Abatimento até   : ") + DataTexto(t.DataAbatimento);
    if (t.ValorAbatimento > zero)
        r << QStringLiteral("Valor abatimento : ") + ValorTexto(t.ValorAbatimento);
    // The date changes what the same amount is called: with DataDesconto set, 5.00 prints as a
    // discount per day after a line with the limit date; without it, 5.00 prints as one plain
    // discount.
    if (t.ValorDesconto > zero) {
        if (DataDefinida(t.DataDesconto)) {
            r << QStringLiteral("Desconto até     : ") + DataTexto(t.DataDesconto);
            r << QStringLiteral("Vr. desconto/dia : ") + ValorTexto(t.ValorDesconto);
        } else {
            r << QStringLiteral("Valor desconto   : ") + ValorTexto(t.ValorDesconto);
        }
    }
    // Same scheme as the discount: a start date makes the amount a daily interest, no date makes
    // it a single charge.
    if (t.ValorMoraJuros > zero) {
        if (DataDefinida(t.DataMoraJuros)) {
            r << QStringLiteral("Juros a partir de: ") + DataTexto(t.DataMoraJuros);
            r << QStringLiteral("Valor juros/dia  : ") + ValorTexto(t.ValorMoraJuros);
        } else {
            r << QStringLiteral("Valor mora/juros : ") + ValorTexto(t.ValorMoraJuros);
        }
    }
    if (t.ValorOutrosCreditos > zero)
        r << QStringLiteral("Outros acréscimos: ") + ValorTexto(t.ValorOutrosCreditos);
    if (t.ValorIOF > zero)
        r << QStringLiteral("Valor IOF        : ") + ValorTexto(t.ValorIOF);
    // The net credit is calculated here, and only for a slip with a credit date. A face value of
    // 100.00 with 2.00 of collection cost, 5.00 of discount and 1.00 of interest, the rest zero,
    // gives 100 - 2 - 5 + 1 = 94.00. ValorOutrasDespesas is subtracted although it has no line of
    // its own, and ValorIOF has a line but does not enter the sum. The amounts count with their
    // sign, even one whose line was left out for not being above zero.
    if (DataDefinida(t.DataCredito)) {
        const Currency credito = t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
            + t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas;
        r << QStringLiteral("Valor do crédito : ") + ValorTexto(credito);
    }
    if (DataDefinida(t.DataProtesto))
        r << QStringLiteral("Protestar em     : ") + DataTexto(t.DataProtesto);
    if (DataDefinida(t.DataBaixa))
        r << QStringLiteral("Baixar em        : ") + DataTexto(t.DataBaixa);
    r << QStringLiteral("CEDENTE");
    pessoa(r, t.Cedente);
    // Either part is enough to print the line; a code "1234" with no digit comes out as "1234-".
    if (!emBranco(t.Cedente->CodigoCedente + t.Cedente->DigitoCodigoCedente))
        r << QStringLiteral(" Código cedente  : ") + t.Cedente->CodigoCedente.trimmed() + QLatin1Char('-')
                + t.Cedente->DigitoCodigoCedente.trimmed();
    r << QStringLiteral("SACADO");
    pessoa(r, t.Sacado);
    // Joined before the test, so a list made only of blank lines counts as empty and its heading
    // is left out too.
    const QString instrucoes = t.Instrucoes.join(QLatin1Char('\n'));
    if (!emBranco(instrucoes)) {
        r << QStringLiteral("<INSTRUÇÕES>     :");
        // All instructions go in as one entry with line breaks inside. An entry of the returned
        // list is therefore not always one line of text, and counting entries does not count
        // printed lines.
        r << instrucoes;
    }
    r << QString();
    r << QString(80, QLatin1Char('-'));
}

} // namespace

// Builds the report in memory and returns it: a header about the file between two rules of 80 "=",
// then one block per slip in list order. Nothing is written to disk and the collection is not
// changed. A collection without slips gives the header alone.
QStringList TCobranca::GerarRelatorio() const
{
    QStringList r;
    r << QString(80, QLatin1Char('='));
    r << QString();
    r << QStringLiteral("Nome do arquivo  : ") + NomeArquivo;
    r << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo);
    r << QStringLiteral("Data do arquivo  : ") + DataHoraTexto(DataArquivo);
    // The default keeps the line present for a layout that is neither of the two, so the header
    // has the same number of lines whatever the values.
    switch (LayoutArquivo) {
    case laCNAB240: r << QStringLiteral("Layout do arquivo: CNAB240"); break;
    case laCNAB400: r << QStringLiteral("Layout do arquivo: CNAB400"); break;
    default: r << QStringLiteral("Layout do arquivo: Outro"); break;
    }
    // The two test movements are told apart from the real ones here, in the only header line that
    // shows it.
    switch (TipoMovimento) {
    case tmRemessa: r << QStringLiteral("Tipo de movimento: Remessa"); break;
    case tmRetorno: r << QStringLiteral("Tipo de movimento: Retorno"); break;
    case tmRemessaTeste: r << QStringLiteral("Tipo de movimento: Remessa - Teste"); break;
    case tmRetornoTeste: r << QStringLiteral("Tipo de movimento: Retorno - Teste"); break;
    default: r << QStringLiteral("Tipo de movimento: Outro"); break;
    }
    r << QString();
    r << QString(80, QLatin1Char('='));
    const TTituloList& lista = Titulos();
    for (int i = 0; i < lista.Count(); ++i)
        titulo(r, *lista.Items(i));
    return r;
}

} // namespace tarok::boleto
