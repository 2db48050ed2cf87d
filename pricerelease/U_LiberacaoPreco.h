#pragma once
#include <QWidget>

namespace tarok::pricerelease {

// The price-release list window. Closing it only hides it; its owner frees it.
class TF_LiberacaoPreco : public QWidget {
public:
    explicit TF_LiberacaoPreco(QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Registers the window class with the frame's export (at load).
void registerLiberacaoPreco();

} // namespace tarok::pricerelease
