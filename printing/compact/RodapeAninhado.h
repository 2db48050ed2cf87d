#pragma once
#include "frame/DateTime.h"
#include "printing/MecanicaImpressao.h"
#include <vector>

// The footer data block of the compact layouts whose footer belongs to its main routine:
// one routine that prints a layout's table of fields on the main routine's working values.
namespace tarok::printing::aninhado {

// What the main routine fixes while the report query stands on its first row.
struct Partes {
    QString consignatario; // the layout's consignee: the first row's, or the edit's
    QString remetente;
    QString embarcador;
    QString destino;       // the first row's
    frame::TDateTime data = 0; // the date the footer prints
};

enum class Campo {
    Notas,
    Serie,
    PesoPagina,       // running weight of the page
    QuantidadePagina, // running quantity, with the footer's decimals
    Graus,
    PontoEmbarque,    // transfer-split edit or the row's column
    Marca,
    MarcaEdit,        // edtMarca, only while CheckBox2 is checked
    MarcaLinha,       // the row's MARCA, only while CheckBox2 is not checked
    Origem,
    OrigemSemMetodoC, // split edit; otherwise, without "METODO_C" only, the row's or MARCA and SIF
    Remetente,        // split edit or the row's
    RemetenteCalculado,  // split edit or the layout's sender
    Embarcador,          // split edit or the row's
    EmbarcadorCalculado, // split edit or the layout's shipper
    EmbarcadorPreCalculado, // the layout's shipper whatever CheckBox2 says
    Consignatario,
    Destino,
    TransportePlaca,  // "RODOVIARIO - " and the plate
    Rodoviario,       // "RODOVIARIO" alone
    MeioTransporte,
    HoraLacre,        // only when not zero
    NumeroLacre,
    Vias,             // whatever the value
    ViasPositivas,    // only above 0
    CidadeEmpresa,    // Q_Empresa's CIDADE and ",", right-aligned 30
    CidadeLinhaVirgula, // the row's CIDADE and ",", right-aligned 24
    CidadeLinha,      // the row's CIDADE right-aligned 24
    Dia,
    Mes,
    AnoDoisDigitos,
    AnoQuatroDigitos,
    ReabreSIF,        // Q_SIF closed and reopened, nothing read
    ListaSIFRotulada, // "S.I.F." at the column, then a blank and each SIF from five columns on
    ListaSIFVirgula,  // "," and each SIF from the column, five columns apart
    ObservacaoLinha1, // the row's certificate observation, first 82 characters
    ObservacaoLinha2, // the next 82
};

enum class Quando { Sempre, Comestivel, NaoComestivel, ComMetodoC, SemMetodoC };

struct CampoRodape {
    Campo campo;
    int linha;
    int coluna; // printed column; the weight, quantity and degrees move by the numeric shift
    quint16 fonte = 64;
    Quando quando = Quando::Sempre;
};

struct DescricaoRodape {
    // Relative footers: the line the tables give for the first footer line; the footer then
    // prints where the current line stands. 0: fixed lines.
    int linhaTabela = 0;
    int avancoDepois = 0;       // lines added to the current line after the first footer line
    int casasQuantidade = 3;    // decimals of the page quantity
    int corteConsignatario = 0; // the consignee edit cut to this length; 0: whole
    bool totaisDoContextoComMetodoC = false; // with "METODO_C" the totals written after the last item
    std::vector<CampoRodape> campos;
};

// The body a footer belongs to: the item geometry with its footer and how that footer starts.
struct Corpo {
    GeometriaItens itens;
    int deslocamentoNumerico = 0; // added to the footer's weight, quantity and degrees columns
    int avancoRodape = 0;         // lines the footer adds to the current line before its first line
    const DescricaoRodape* rodape = nullptr;
};

// Prints the footer of the page on the loop's working values; a relative footer may move
// the loop's current line.
void ImprimeRodape(ImpressaoItens& itens, const Corpo& corpo, const Partes& partes, bool comestivel);

// The first row's values; with `dosEdits` the edits win when not blank and the date is the
// emission edit's, else the first row's consignee and today.
Partes CalculaPartes(const Contexto& c, bool dosEdits, int corteConsignatario);

} // namespace tarok::printing::aninhado
