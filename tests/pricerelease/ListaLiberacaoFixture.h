#pragma once
#include "platform/ui/MessageService.h"
#include "pricerelease/U_LiberacaoPreco.h"
#include "tests/support/StandInFixture.h"
#include "tests/support/UiFixture.h"
#include <memory>

namespace tarok::test {

// The price-release list over the stand-in's sample data, synchronised as the host does,
// with the message boxes recorded.
class ListaLiberacaoFixture : public StandInFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the list window (its show handler lists the current company).
    pricerelease::TF_LiberacaoPreco& abreLista();
    // Saves the list's record the way the detail editor does: post, apply, commit in one
    // transaction. False when the rules refused it (the silent abort).
    bool grava();
    // "kind|text" of every box shown since the last call.
    QStringList mensagens();
    // The stored releases, "column|column|..." per row in key order.
    QStringList liberacoes(const QString& colunas);
    void usuario(const char* nome);

    std::unique_ptr<UiEnvironment> ui;
    std::unique_ptr<pricerelease::TF_LiberacaoPreco> lista;
};

} // namespace tarok::test
