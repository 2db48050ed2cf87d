#pragma once
#include <QWidget>
#include <functional>

namespace tarok::frame {

// How Ex_F_LiberacaoPreco creates the price-release list window: the price-release
// unit registers its window class here when the library loads.
using LiberacaoPrecoFactory = std::function<QWidget*(QWidget* owner)>;
void setLiberacaoPrecoFactory(LiberacaoPrecoFactory factory);
QWidget* createLiberacaoPreco(QWidget* owner); // throws when no window class is registered

} // namespace tarok::frame
