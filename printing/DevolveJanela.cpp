/*
 * Walks the text members of a certificate window and replaces, in place, those whose characters
 * are not their own. The devolve overloads pick the treatment by member kind; the two public
 * functions feed them lists written by hand, plus the queries from consultasDa. One window may
 * pass through several times in an export, before each host callback and at the end.
 */
#include "printing/DevolveJanela.h"
#include "platform/memory/OwnedText.h"
#include "printing/MembrosJanela_p.h"
#include <initializer_list>

namespace tarok::printing {

namespace {

using memory::ownText;
using memory::ownTexts;

template <std::size_t N>
void devolve(const std::array<HostQuery*, N>& consultas)
{
    for (HostQuery* consulta : consultas)
        ownTexts(consulta->SQL);
}

// Takes pointers because the elements of an initializer_list are const and the edits must change
// in place.
void devolve(std::initializer_list<TEdit*> edicoes)
{
    for (TEdit* edicao : edicoes)
        ownText(edicao->Text);
}

void devolve(std::initializer_list<TMemo*> memos)
{
    // setText throws away the memo's wrapped lines, so it runs only when the characters have to be
    // copied.
    for (TMemo* memo : memos)
        if (!memory::ownsItsCharacters(memo->Text()))
            memo->setText(memory::ownedText(memo->Text()));
}

void devolve(std::initializer_list<QString*> textos)
{
    for (QString* texto : textos)
        ownText(*texto);
}

} // namespace

void DevolveJanelaAoHost(TF_CertificadoInspecao* janela)
{
    if (!janela)
        return;
    TF_CertificadoInspecao& j = *janela;
    devolve({&j.Caption, &j.ConsignatarioInicial, &j.DestinoInicial, &j.ConsignatarioAtual, &j.DestinoAtual,
             &j.ConsignatarioPrimeiroItem, &j.DestinoPrimeiroItem});
    devolve(consultasDa(j));
    ownTexts(j.AdrockRadioGroup1.Items);
    devolve({&j.edSerie, &j.edGrau1, &j.edGrau2, &j.edit_notas, &j.edit_consignatario, &j.edit_destino,
             &j.edtPontoEmbarque, &j.edtMarca, &j.edtEstabelecimentoOrigem, &j.edtRemetente, &j.edtEmbarcador,
             &j.EdtSIF, &j.edObsGeral, &j.edit_remetente, &j.edit_embarcador});
    devolve({&j.DBMemo1, &j.Memo1});
}

void DevolveJanelaAoHost(TF_CertificadoInspecaoAvulsa* janela)
{
    if (!janela)
        return;
    TF_CertificadoInspecaoAvulsa& j = *janela;
    devolve({&j.Caption});
    devolve(consultasDa(j));
    devolve({&j.Edit1, &j.Edit2, &j.Edit3, &j.Edit4, &j.Edit5, &j.Edit6, &j.Edit7, &j.Edit8, &j.Edit9, &j.Edit10,
             &j.Edit11, &j.Edit12, &j.Edit13, &j.Edit14, &j.Edit15});
    devolve({&j.Memo1});
}

} // namespace tarok::printing
