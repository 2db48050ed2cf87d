#pragma once
#include <QWidget>

namespace tarok::frame {

// The search window the price-release windows open.
class TF_PesquisaGlobal5 : public QWidget {
public:
    explicit TF_PesquisaGlobal5(QWidget* owner);
};

} // namespace tarok::frame
