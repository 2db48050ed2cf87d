#pragma once
#include <QDate>
#include <functional>

namespace tarok::printing {

// Today's local date; a test or the host may pin it.
QDate Hoje();
void setRelogio(std::function<QDate()> hoje);

} // namespace tarok::printing
