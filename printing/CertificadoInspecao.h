/*
 * Holds the state of the two certificate windows in public members: queries, report components,
 * control values and, in the first window, working fields. During an export the callback wrappers
 * keep the window's address, so the object must stay in place until the export returns.
 * DevolveJanelaAoHost names the edits, memos and text fields one by one, so a new text member has
 * to be added there as well.
 */
#pragma once
#include "frame/TNumEdit.h"
#include "platform/dotmatrix/TRDprint.h"
#include "printing/Componentes.h"
#include "printing/HostQuery.h"

// The host's certificate windows as the print exports see them: the host fills one,
// opens the report on one of its report components and passes the address of its
// variable that holds the window. Header-only so both sides compile the same record.
namespace tarok::printing {

class TF_CertificadoInspecao {
public:
    TF_CertificadoInspecao()
    {
        // Items count from 0, so the window starts on Certificado Sanitário.
        AdrockRadioGroup1.ItemIndex = 1;
        CheckBox1.Checked = true;
        edVias.setDecimals(0);
    }
    // A copy made during an export would carry callback wrappers that still point to the original
    // window. Deleting the copy leaves the class without a move too.
    TF_CertificadoInspecao(const TF_CertificadoInspecao&) = delete;
    TF_CertificadoInspecao& operator=(const TF_CertificadoInspecao&) = delete;

    QString Caption = QStringLiteral("Certificado de Inspeção");

    // Queries
    HostQuery Q_Empresa{QStringLiteral("Q_Empresa")};
    // FieldByName and GotoBookmark put the name passed here in their error text, so it has to
    // follow the member's name.
    HostQuery Q_RelatorioFrig{QStringLiteral("Q_RelatorioFrig")};
    HostQuery Q_Pedidos{QStringLiteral("Q_Pedidos")};
    HostQuery Q_Verifica_Imprime_Dados{QStringLiteral("Q_Verifica_Imprime_Dados")};
    HostQuery Q_SIF{QStringLiteral("Q_SIF")};
    TDBGrid DBGrid2;

    // Report components
    dotmatrix::TRDprint RDprint1{QStringLiteral("RDprint1"), 44, 136, 17};
    dotmatrix::TRDprint RDprint2{QStringLiteral("RDprint2"), 50, 92, 10};

    // Controls
    TcxRadioGroup AdrockRadioGroup1{{QStringLiteral("Guia de Trânsito"), QStringLiteral("Certificado Sanitário"),
                                     QStringLiteral("Certificado Adicional")},
                                    1};
    TEdit edSerie{QStringLiteral("0")};
    TEdit edGrau1{QStringLiteral("0")};
    TEdit edGrau2{QStringLiteral("GRAUS")};
    frame::TNumEdit edVias; // the number of copies, no decimals
    TEdit edit_notas;
    TEdit edit_consignatario;
    TEdit edit_destino;
    TCheckBox CheckBox1;
    TcxTimeEdit AdrockDateTimeEdit3;
    TCheckBox CheckBox2;
    TEdit edtPontoEmbarque;
    TEdit edtMarca;
    TEdit edtEstabelecimentoOrigem;
    TEdit edtRemetente;
    TEdit edtEmbarcador;
    TEdit EdtSIF;
    // WrapWidth starts at 0, so Lines breaks only at hard line breaks until a width is set.
    TMemo DBMemo1;
    TMemo Memo1;
    TEdit edObsGeral;
    TEdit edit_remetente;
    TEdit edit_embarcador;
    // An untouched Date is 0, which reads as 30 December 1899 and not as an empty date.
    TcxDateEdit edit_data_emissao;

    // Working fields
    int DeslocamentoColuna = 0;
    bool Diversos = false;
    bool DiversosVerificado = false;
    QString ConsignatarioInicial;
    QString DestinoInicial;
    QString ConsignatarioAtual;
    QString DestinoAtual;
    QString ConsignatarioPrimeiroItem;
    QString DestinoPrimeiroItem;
    // The totals live as long as the window; nothing in the class sets them back to 0 between
    // exports.
    double TotalQuantidade = 0;
    double TotalPeso = 0;
    double TotalQuantidadeRodape = 0;
    double TotalPesoRodape = 0;
    int NumeroDocumento = 0;
    int QuantidadePedidos = 0;
    int VarianteLayout = 0;
};

class TF_CertificadoInspecaoAvulsa {
public:
    TF_CertificadoInspecaoAvulsa() = default;
    // Here too a copied wrapper would point to the first window.
    TF_CertificadoInspecaoAvulsa(const TF_CertificadoInspecaoAvulsa&) = delete;
    TF_CertificadoInspecaoAvulsa& operator=(const TF_CertificadoInspecaoAvulsa&) = delete;

    QString Caption = QStringLiteral("Certificado Inspeção Avulsa");

    HostQuery Q_Certificado_Avulsa{QStringLiteral("Q_Certificado_Avulsa")};
    HostQuery Q_Empresa{QStringLiteral("Q_Empresa")};
    dotmatrix::TRDprint RDprint1{QStringLiteral("RDprint1"), 44, 136, 17};

    TEdit Edit1;
    TEdit Edit2;
    TEdit Edit3{QStringLiteral("PLACA: ")};
    TEdit Edit4;
    TEdit Edit5;
    TEdit Edit6;
    TEdit Edit7{QStringLiteral("03")};
    TEdit Edit8;
    TEdit Edit9{QStringLiteral("1")};
    TEdit Edit10{QStringLiteral("0")};
    TEdit Edit11{QStringLiteral("GRAUS")};
    TEdit Edit12;
    TEdit Edit13;
    TEdit Edit14;
    TEdit Edit15;
    TMemo Memo1;
};

} // namespace tarok::printing
