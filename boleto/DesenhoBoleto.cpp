/*
 * Lays out a bank slip as four report bands: delivery proof, payer's receipt, record form and
 * compensation form. CriarBandas adds the bands and hands back pointers to them, so it has to run
 * before the drawing functions have anything to fill. Grade draws the grid common to the last
 * three from two tables of coordinates, then adds what differs per band; Entrega draws the
 * delivery proof from tables of its own. Both finish with Logos, which places the bank images
 * under the names that NomeImagemLogo works out. Component names tell the same box apart from band
 * to band.
 */
#include "boleto/DesenhoBoleto.h"

namespace tarok::boleto::desenho {

using namespace report;

namespace {

constexpr Alignment L = Alignment::Left;
constexpr Alignment C = Alignment::Center;
constexpr Alignment R = Alignment::Right;

// One caption and its data label of the grid, at the compensation form's positions.
struct Caixa {
    // Null where a data label has no caption of its own, as in the second and third lines of the
    // payer's address; Grade then skips the caption fields, which are left at zero.
    const char* legenda;  // caption component (without suffix), or null
    double lx, ly, lw;    // caption position (height 11)
    const char* textoLegenda;
    // Unlike legenda it must be set in each row, because Grade builds the data label without
    // testing for null.
    const char* dado;     // data component (without suffix)
    double x, y, w, h;
    Alignment a;
    // Text size of the data label; captions ignore it and use a fixed 8.
    double px;
    bool negrito;
    // Text the label is created with. Read as UTF-8, as is textoLegenda, since both hold accented
    // letters.
    const char* textoDado;
};

// Coordinates are those of the receipt and compensation bands; Grade raises them by 4 for the
// record form. The due date caption, for example, sits at y 37 and its data at y 46, which become
// 33 and 42 there. A box moved here moves in all the bands that Grade draws, and the rules in
// kRegras have to follow it.
const Caixa kGrade[] = {
    {"lblLocalPagamento", 2, 37, 510, "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)",
     "txtLocalPagamento", 8, 47, 502, 15, L, 11, false, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
    {"lblDataVencimento", 516, 37, 190, "Vencimento", "txtDataVencimento", 510, 46, 179, 16, R, 12, true, "Data Vencimento"},
    {"lblNomeCedente", 2, 65, 43, "Beneficiário", "txtNomeCedente", 48, 63, 457, 15, L, 11, false, "NOME DO BENEFICIÁRIO"},
    {nullptr, 0, 0, 0, nullptr, "txtEnderecoCedente", 2, 76, 503, 8, L, 7, false, "ENDERECO DO BENEFICIÁRIO"},
    {"lblAgenciaCodigoCedente", 516, 61, 190, "Agência/Código Beneficiário", "txtAgenciaCodigoCedente", 510, 72, 179, 15,
     R, 11, false, "Agência / Código Beneficiário"},
    {"lblDataDocumento", 2, 85, 120, "Data do Documento", "txtDataDocumento", 8, 96, 117, 15, C, 11, false, "Data documento"},
    {"lblNumeroDocumento", 132, 85, 95, "Número do Documento", "txtNumeroDocumento", 128, 96, 103, 15, C, 11, false,
     "Nr. documento"},
    {"lblEspecieDocumento", 234, 85, 72, "Espécie Doc.", "txtEspecieDocumento", 230, 96, 79, 15, C, 11, false, "RE"},
    {"lblAceite", 314, 85, 64, "Aceite", "txtAceite", 310, 96, 71, 15, C, 11, false, "N"},
    {"lblDataProcessamento", 386, 85, 122, "Data do Processamento", "txtDataProcessamento", 381, 96, 128, 15, C, 11, false,
     "Data processamento"},
    {"lblNossoNumero", 516, 85, 190, "Nosso Número", "txtNossoNumero", 510, 96, 179, 15, R, 11, false, "Nosso Número"},
    {"lblUsoBanco", 2, 109, 92, "Uso do Banco", "txtUsoBanco", 2, 120, 91, 15, C, 11, false, "Uso do Banco"},
    {"lblCIP", 99, 109, 24, "CIP", "txtCIP", 99, 120, 25, 15, C, 11, false, "CIP"},
    {"lblCarteira", 132, 109, 46, "Carteira", "txtCarteira", 128, 120, 53, 15, C, 11, false, "Carteira"},
    {"lblEspecieMoeda", 184, 109, 44, "Espécie", "txtEspecieMoeda", 179, 120, 52, 15, C, 11, false, "R$"},
    {"lblQuantidadeMoeda", 234, 109, 145, "Quantidade", "txtQuantidadeMoeda", 230, 120, 153, 15, C, 11, false,
     "Quantidade Moeda"},
    {"lblValorMoeda", 386, 109, 122, "Valor", "txtValorMoeda", 381, 120, 128, 15, C, 11, false, "Valor Moeda"},
    {"lblValorDocumento", 516, 109, 190, "(=) Valor do Documento", "txtValorDocumento", 510, 119, 179, 16, R, 12, true,
     "Valor Documento"},
    {"lblValorDescontoAbatimento", 516, 133, 190, "(-) Desconto/Abatimento", "txtValorDescontoAbatimento", 510, 144, 179, 15,
     R, 11, false, "Valor Desconto / Abatimento"},
    {"lblOutrasDeducoes", 516, 159, 190, "(-) Outras Deduções", "txtValorDescontoAbatimentoB", 510, 168, 179, 15, R, 11,
     false, "Valor Desconto / Abatimento B"},
    {"lblMoraMulta", 516, 181, 190, "(+) Mora/Multa", "txtValorMoraMulta", 510, 191, 179, 15, R, 11, false,
     "Valor Mora / Multa"},
    {"lblOutrosAcrescimos", 516, 206, 190, "(+) Outros Acréscimos", "txtValorMoraMultaB", 510, 216, 179, 15, R, 11, false,
     "Valor Mora / Multa B"},
    {"lblValorCobrado", 516, 229, 190, "(=) Valor Cobrado", "txtValorCobrado", 510, 240, 179, 15, R, 11, false,
     "Valor Cobrado"},
    {"lblSacado", 1, 258, 30, "Pagador", "txtSacadoNome", 32, 256, 475, 15, L, 11, false, "NOME DO PAGADOR"},
    {nullptr, 0, 0, 0, nullptr, "txtSacadoRuaNumeroComplemento", 32, 270, 475, 15, L, 11, false,
     "RUA / NÚMERO / COMPLEMENTO"},
    {nullptr, 0, 0, 0, nullptr, "txtSacadoCEPBairroCidadeEstado", 32, 284, 475, 16, L, 11, false,
     "CEP    BAIRRO    CIDADE    ESTADO"},
    {"lblSacadoCPFCGC", 516, 253, 190, "CPF/CNPJ do Pagador", "txtSacadoCPFCGC", 528, 264, 181, 25, L, 11, false,
     "CPF/CGC DO PAGADOR"},
    {"lblCodigoBaixa", 516, 282, 190, "Código de Baixa", "txtCodigoBaixa", 528, 294, 181, 16, L, 11, false,
     "CÓDIGO DE BAIXA"},
};

// A straight line from (x, y), running right when horizontal and down otherwise, for comprimento
// units.
struct Regra {
    bool horizontal;
    double x, y, comprimento;
};

// The full-width lines part the rows and the ones starting at x 512 part the amounts column,
// ending at 512 + 205 = 717 like the others. Short verticals split single rows: 309 divides only
// the row from 84 to 108, 180 and 96 only the one from 108 to 132, while 125, 229 and 381 are 48
// long and cross both.
const Regra kRegras[] = {
    {true, 0, 36, 717}, {true, 0, 59, 717}, {true, 0, 84, 717}, {true, 0, 108, 717}, {true, 0, 132, 717},
    {true, 0, 252, 717}, {true, 0, 309, 717},
    {true, 512, 156, 205}, {true, 512, 180, 205}, {true, 512, 204, 205}, {true, 512, 228, 205},
    {false, 0, 37, 273}, {false, 716, 37, 273}, {false, 512, 37, 216},
    {false, 125, 85, 48}, {false, 229, 85, 48}, {false, 381, 85, 48},
    {false, 309, 85, 24}, {false, 180, 109, 24}, {false, 96, 109, 25},
};

// Builds a component name from the table's base and the band's suffix, so one table row can serve
// several bands.
QString nome(const char* base, Faixa f)
{
    return QString::fromLatin1(base) + TLayoutBoleto::Sufixo(f);
}

} // namespace

// The three heights come from the caller and must leave room for the fixed coordinates used below;
// the compensation bar code, for instance, reaches down to 316 + 49 = 365.
Bandas CriarBandas(Report& r, double alturaRecibo, double alturaRegistro, double alturaCompensacao)
{
    // The height is fixed, as Entrega's content is: its cut line lies at 173, inside the 187.
    r.addBand(Band(TLayoutBoleto::NomeBanda(Faixa::Entrega), BandKind::Title, 187));
    r.addBand(Band(TLayoutBoleto::NomeBanda(Faixa::Recibo), BandKind::SubDetail, alturaRecibo));
    r.addBand(Band(TLayoutBoleto::NomeBanda(Faixa::Registro), BandKind::SubDetail, alturaRegistro));
    r.addBand(Band(TLayoutBoleto::NomeBanda(Faixa::Compensacao), BandKind::Summary, alturaCompensacao));
    QList<Band>& b = r.bands();
    // Pointers are taken only after the fourth addBand, because a growing list may move its
    // elements. For the same reason, adding another band to the report later can leave them
    // dangling. Counting back from the end finds the new bands even when the report already held
    // others.
    return {&b[b.size() - 4], &b[b.size() - 3], &b[b.size() - 2], &b[b.size() - 1]};
}

// Adds to the band without clearing it, so a second call on the same band would double each
// component.
void Grade(Band& b, Faixa f)
{
    // The record form sits 4 higher. Coordinates shared by the bands need dy added; those used in
    // one band only are written as final values.
    const double dy = f == Faixa::Registro ? -4 : 0;
    // Only the sides are framed. The box ends at 6 + 30 = 36, exactly where the first horizontal
    // rule closes it from below.
    Rotulo(b, nome("txtCodigoBanco", f), 136, 6 + dy, 84, 30, 24, C, true, QStringLiteral("000-0")).frames =
        FrameLeft | FrameRight;
    // Shares its area with the images that Logos adds, so the name and a logo shown together would
    // overlap.
    Rotulo(b, nome("txtNomeBanco", f), -1, 6 + dy, 136, 30, 13, C, true, QStringLiteral("txtNomeBanco"));

    for (const Caixa& c : kGrade) {
        if (c.legenda) {
            QString legenda = nome(c.legenda, f);
            QString texto = QString::fromUtf8(c.textoLegenda);
            // qstrcmp compares the characters; == on two const char pointers would compare
            // addresses. The test uses the table's base name, while legenda already carries the
            // suffix and is replaced whole.
            if (f == Faixa::Recibo && qstrcmp(c.legenda, "lblMoraMulta") == 0)
                legenda = QStringLiteral("lblValorMoraMulta");
            if (f == Faixa::Recibo && qstrcmp(c.legenda, "lblAgenciaCodigoCedente") == 0)
                texto = QStringLiteral("Agência/Código Beneficiario");
            Rotulo(b, legenda, c.lx, c.ly + dy, c.lw, 11, 8, L, false, texto);
        }
        QString dado = nome(c.dado, f);
        // On the record form this label's name departs from the base-plus-suffix pattern, so a
        // lookup by name has to use this spelling.
        if (f == Faixa::Registro && qstrcmp(c.dado, "txtCIP") == 0)
            dado = QStringLiteral("txtCip2");
        Rotulo(b, dado, c.x, c.y + dy, c.w, c.h, c.px, c.a, c.negrito, QString::fromUtf8(c.textoDado));
    }
    Rotulo(b, nome("lblInstrucoes", f), 2, 134 + dy, 510, 11, 8, L, false, QStringLiteral("Instruções"));
    QStringList linhas;
    for (int i = 1; i <= 9; ++i)
        linhas << QStringLiteral("Linha %1").arg(i);
    // Nine lines share a height of 105, a little under 12 each at text size 9. The box ends at 145
    // + 105 = 250, just above the rule at 252; a tenth line or a larger font would need room taken
    // from the payer's block.
    Memo(b, nome("txtInstrucoes", f), 8, 145 + dy, 502, 105, 9, linhas.join(QLatin1Char('\n')));

    // The record form has no guarantor row. Since dy is 0 in the remaining bands, it is left out
    // here. The row ends at 298 + 11 = 309, on the grid's bottom rule.
    if (f != Faixa::Registro) {
        Rotulo(b, nome("lblSacadoAvalista", f), 2, 298, 66, 11, 8, L, false, QStringLiteral("Sacador / Avalista "));
        Rotulo(b, nome("txtSacadoAvalistaNome", f), 70, 298, 306, 11, 8, L, true, QStringLiteral("NOME DO PAGADOR AVALISTA"));
        Rotulo(b, nome("txtSacadoAvalistaCPFCGC", f), 381, 298, 121, 11, 8, L, true,
               QStringLiteral("NOME DO SACADOR AVALISTA"));
    }
    Rotulo(b, nome("lblAutenticacaoMecanica", f), 516, 311 + dy, 200, 11, 8, L, false,
           f == Faixa::Compensacao ? QStringLiteral("Autenticação mecânica - Ficha de Compensação")
                                   : QStringLiteral("Autenticação mecânica"));

    switch (f) {
    case Faixa::Recibo:
        // This title, the next label and the digit line overlap: they span y 12 to 31, 0 to 19 and
        // 17 to 35 over nearly the same width. Nothing here hides any of them, so visibility has
        // to be settled outside this function.
        Rotulo(b, QStringLiteral("lblReciboSacado"), 225, 12, 481, 19, 15, R, false, QStringLiteral("Recibo do Pagador"));
        Rotulo(b, QStringLiteral("lblReciboPagador"), 224, 0, 481, 19, 13, R, false, QStringLiteral("lblReciboPagador"));
        Rotulo(b, QStringLiteral("txtLinhaDigitavel"), 224, 17, 481, 18, 15, R, false,
               QStringLiteral("00000.0000 00000.000000 00000.000000 0 00000000000000"));
        // One sentence split over three labels, 9 apart. The run of spaces is the blank for the
        // cheque number and must be kept.
        Rotulo(b, QStringLiteral("lblCheque1"), 8, 310, 500, 9, 8, L, false,
               QStringLiteral("Recebimento através do cheque núm.                             do banco"));
        Rotulo(b, QStringLiteral("lblCheque2"), 8, 319, 500, 9, 8, L, false,
               QStringLiteral("Esta quitação só terá validade após o pagamento do cheque pelo"));
        Rotulo(b, QStringLiteral("lblCheque3"), 8, 328, 500, 9, 8, L, false, QStringLiteral("banco pagador."));
        LinhaCorte(b, 343);
        break;
    case Faixa::Registro:
        // Already a final position: 13 + 19 = 32 meets the first rule, which dy has raised from 36
        // to 32.
        Rotulo(b, QStringLiteral("lblFichaCaixa"), 224, 13, 481, 19, 16, R, false, QStringLiteral("Ficha de Registro"));
        LinhaCorte(b, 333);
        break;
    // The braces limit the scope of bars; without them the jump to the next case would cross its
    // initialisation and not compile.
    case Faixa::Compensacao: {
        Rotulo(b, QStringLiteral("txtLinhaDigitavel3"), 225, 16, 481, 19, 16, C, false,
               QStringLiteral("00000.0000 00000.000000 00000.000000 0 00000000000000"));
        Element bars;
        bars.name = QStringLiteral("imgCodigoBarras3");
        bars.kind = ElementKind::Bars;
        bars.geometry = QRectF(0, 316, 415, 49);
        bars.stretch = true;
        // The element is moved into the band, so bars must be complete before this and not be used
        // after it.
        b.add(std::move(bars));
        break;
    }
    case Faixa::Entrega:
        break;
    }

    for (const Regra& r : kRegras) {
        if (r.horizontal)
            RegraH(b, r.x, r.y + dy, r.comprimento);
        else
            RegraV(b, r.x, r.y + dy, r.comprimento);
    }
    Logos(b, f);
}

// Shares no table with Grade: the delivery proof has its own columns, and its names are written
// out in full instead of going through nome.
void Entrega(Band& b)
{
    const Faixa f = Faixa::Entrega;
    Rotulo(b, QStringLiteral("lblComprovanteEntrega"), 226, 15, 481, 19, 15, R, false,
           QStringLiteral("Comprovante de Entrega"));
    Rotulo(b, QStringLiteral("txtNomeBancoEntrega"), 3, 15, 137, 16, 12, C, true, QStringLiteral("txtNomeBanco"));
    // Ends at 7 + 30 = 37, on the rule drawn at that height further down.
    Rotulo(b, QStringLiteral("txtCodigoBancoEntrega"), 141, 7, 84, 30, 21, C, true, QStringLiteral("000-0")).frames =
        FrameLeft | FrameRight;

    struct Campo {
        const char* legenda;
        double lx, ly;
        const char* dado;
        double x, y, w, h;
        Alignment a;
        const char* texto;
    };
    static const Campo kCampos[] = {
        {"Beneficiário", 3, 39, "txtNomeCedenteEntrega", 3, 49, 294, 13, L, "NOME DO BENEFICIÁRIO"},
        {"Agência/Código Beneficiário", 304, 39, "txtAgenciaCodigoCedenteEntrega", 304, 49, 135, 14, L, "Agência"},
        // The payer's name starts 8 below its caption, not 10: the caption sits a pixel
        // higher than its neighbours so that the name's box does not cover its descent.
        {"Pagador", 3, 62, "txtSacadoNomeEntrega", 3, 71, 291, 15, L, "NOME DO PAGADOR"},
        {"Nosso Número", 304, 63, "txtNossoNumeroEntrega", 304, 73, 137, 14, L, "Nosso Número"},
        {"Vencimento", 3, 87, "txtDataVencimentoEntrega", 3, 98, 80, 13, L, "Vencimento"},
        {"N. do Documento", 87, 87, "txtNumeroDocumentoEntrega", 87, 98, 113, 13, L, "Nr. documento"},
        {"Espécie Moeda", 206, 87, "txtEspecieMoedaEntrega", 206, 98, 63, 14, C, "R$"},
        {"Valor do Documento", 304, 87, "txtValorDocumentoEntrega", 304, 98, 134, 14, L, "Valor Documento"},
        {"Data Processamento", 619, 136, "txtDataProcessamentoEntrega", 619, 148, 90, 15, L, "Data processamento"},
    };
    // One counter numbers the captions of both tables: the nine fields give lblEntrega1 to
    // lblEntrega9 and the fourteen fixed texts lblEntrega10 to lblEntrega23. Inserting or
    // reordering a row renames the captions after it.
    int n = 0;
    for (const Campo& c : kCampos) {
        Rotulo(b, QStringLiteral("lblEntrega%1").arg(++n), c.lx, c.ly, 130, 11, 8, L, false, QString::fromUtf8(c.legenda));
        Rotulo(b, QString::fromLatin1(c.dado), c.x, c.y, c.w, c.h, 9, c.a, false, QString::fromUtf8(c.texto));
    }
    struct Fixo { double x, y, w; const char* texto; };
    static const Fixo kFixos[] = {
        {3, 112, 138, "Recebi(emos) o bloqueto"}, {145, 112, 85, "Data"}, {234, 112, 200, "Assinatura"},
        {442, 112, 85, "Data"}, {532, 112, 180, "Entregador"},
        {445, 63, 74, "(  ) Mudou-se"}, {445, 78, 74, "(  ) Recusado"}, {445, 93, 74, "(  ) Desconhecido"},
        {521, 63, 93, "(  ) Ausente"}, {521, 78, 93, "(  ) Não Procurado"}, {521, 93, 93, "(  ) Endereço insuficiente"},
        {616, 63, 98, "(  ) Não existe n. indicado"}, {616, 78, 98, "(  ) Falecido"},
        {616, 93, 98, "(  ) Outros(anotar no verso)"},
    };
    for (const Fixo& x : kFixos)
        Rotulo(b, QStringLiteral("lblEntrega%1").arg(++n), x.x, x.y, x.w, 11, 8, L, false, QString::fromUtf8(x.texto));
    Rotulo(b, QStringLiteral("lblMotivosEntrega"), 443, 39, 270, 11, 8, C, false,
           QStringLiteral("Motivos de não entrega(para uso da empresa entregadora)"));
    Rotulo(b, QStringLiteral("lblLocalPagamentoEntrega"), 3, 137, 613, 11, 8, L, false,
           QStringLiteral("Local de Pagamento"));
    Rotulo(b, QStringLiteral("txtLocalPagamentoEntrega"), 3, 148, 613, 13, 9, L, false,
           QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));

    for (double y : {0, 37, 109, 134, 160})
        RegraH(b, 0, y, 717);
    // These stop at 441, by the vertical at 440, to leave the block of non-delivery reasons
    // undivided.
    for (double y : {61, 84})
        RegraH(b, 0, y, 441);
    RegraV(b, 0, 0, 160);
    RegraV(b, 716, 0, 160);
    RegraV(b, 300, 37, 73);
    RegraV(b, 440, 38, 97);
    RegraV(b, 85, 85, 25);
    RegraV(b, 203, 85, 25);
    for (double x : {143, 232, 529})
        RegraV(b, x, 110, 25);
    RegraV(b, 617, 134, 26);
    LinhaCorte(b, 173);
    Logos(b, f);
}

// Returns the image's component name, or an empty string when the bank has no image in that band.
// The special spellings are tested before the general rule at the end, which would otherwise give
// those images a regular name.
QString NomeImagemLogo(const LogoBanco& logo, Faixa f)
{
    const QString parte = QString::fromLatin1(logo.nome);
    if (parte.isEmpty()) { // bank 399
        switch (f) {
        case Faixa::Recibo: return QStringLiteral("imgNomeBanco");
        case Faixa::Registro: return QStringLiteral("imgNomeBanco2");
        case Faixa::Compensacao: return QStringLiteral("imgNomeBanco03");
        case Faixa::Entrega: return QStringLiteral("imgNomeBancoEntrega");
        }
    }
    // Two banks have no image on the delivery proof; the empty result makes Logos skip them.
    if (f == Faixa::Entrega)
        return parte == QLatin1String("Daycoval") || parte == QLatin1String("Fibra")
            ? QString()
            : QStringLiteral("imgNomeBancoEntrega") + parte;
    // For three banks the receipt image ends in 1 instead of the band's usual suffix.
    if (f == Faixa::Recibo && (parte == QLatin1String("Daycoval") || parte == QLatin1String("Fibra")
                               || parte == QLatin1String("Pine")))
        return QStringLiteral("imgNomeBanco") + parte + QLatin1Char('1');
    // Differs from the general rule by the small b in "banco" as well, which matters to a
    // case-sensitive lookup.
    if (f == Faixa::Registro && parte == QLatin1String("Fibra"))
        return QStringLiteral("imgNomebancoFibra2");
    return QStringLiteral("imgNomeBanco") + parte + TLayoutBoleto::Sufixo(f);
}

// Adds the images of all listed banks on the same spot and selects none, so a readable slip
// depends on at most one being made visible elsewhere.
void Logos(Band& b, Faixa f)
{
    const double x = f == Faixa::Entrega ? 3 : 0;
    // The 2 for the record form is the usual 6 less the 4 that Grade subtracts; changing dy there
    // means changing this too.
    const double y = f == Faixa::Entrega ? 4 : (f == Faixa::Registro ? 2 : 6);
    for (const LogoBanco& logo : LogosBoleto()) {
        const QString nomeImagem = NomeImagemLogo(logo, f);
        // Without this test a nameless image would be added for a bank that has none in this band.
        if (nomeImagem.isEmpty())
            continue;
        const QString parte = QString::fromLatin1(logo.nome);
        // The Itaú images and the receipt's Sicredi image keep the picture's own size.
        const bool natural = parte == QLatin1String("Itau") || parte.isEmpty()
            || (parte == QLatin1String("Sicredi") && f == Faixa::Recibo);
        // The last argument asks for stretching to the 136 by 30 box. The bank with an empty name
        // is exempt from it too, alongside those named above.
        Imagem(b, nomeImagem, x, y, 136, 30, FiguraLogo(QString::fromUtf8(logo.legenda)), !natural);
    }
}

} // namespace tarok::boleto::desenho
