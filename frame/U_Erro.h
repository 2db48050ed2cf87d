#pragma once
#include <QWidget>
#include <exception>

namespace tarok::frame {

// The application error window: shows an exception in the user's wording.
class TF_Erro : public QWidget {
public:
    explicit TF_Erro(QWidget* owner);
    void Translate(const std::exception& e);
};

} // namespace tarok::frame
