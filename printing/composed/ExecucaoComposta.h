#pragma once
#include "printing/MecanicaImpressao.h"
#include "printing/composed/RelatorioComposto.h"
#include <QDate>
#include <optional>

// One run of a composed layout: the item walk with its invoice changes and page breaks,
// and the values taken once from the first row. Internal to the composed family.
namespace tarok::printing::composto {

enum class Membro { CertificadoPemrinNorte, CertificadoKalvor, GuiaKalvor };

struct DescricaoComposta {
    Membro membro;
    GeometriaItens g;
    bool reconstroiLista;
    VarianteRelatorioComposto variante;
};

struct Execucao {
    Execucao(Contexto& contexto, const DescricaoComposta& descricao);

    Contexto& c;
    const DescricaoComposta& d;
    HostQuery& q;
    dotmatrix::TRDprint& r;
    ImpressaoItens itens; // current line and page totals
    int ultimaLinha = 0;  // where "CONTINUA..." goes
    std::optional<QString> notaDoBloco; // the invoice text of an invoice change's block

    // Taken once, from the first row.
    QString consignatario;
    QString remetente;
    QString embarcador;
    QDate data; // the date the data blocks carry

    // Kalvor certificate: the observation and the items of the current invoice.
    QString observacao;
    int fatiasObservacao = 0;
    int itensNota = 0;

    int usadas() const { return itens.linhaAtual - itens.g.linhaInicial; }
    void imprime(int linha, int coluna, const QString& texto, quint16 fonte = 64);
    void blocoDados();
    void novaPaginaSemMarca(); // the data block, a fresh page, totals back to 0
};

// Data blocks (BlocosDados.cpp).
void blocoCertificado(Execucao& e);
void blocoGuia(Execucao& e);

} // namespace tarok::printing::composto
