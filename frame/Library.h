#pragma once
#include "frame/HostContract.h"
#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace tarok::frame {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobalXE;
class TF_Erro;
class TDataModule_Library;

// Owned by the library's application object from start-up to LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;
extern TF_Erro* F_Erro;
// The latest price-release list window; cleared when that window is destroyed.
extern QPointer<QWidget> F_LiberacaoPreco;

// The server and local clocks may differ by this much before a modal window is refused.
constexpr double ToleranciaRelogioDias = 0.125;

void InicializaBiblioteca();
void MostraLiberacaoPreco(QWidget* Window, bool Modal);

// The start-up needs the host's QApplication, which a host may make after it loads the
// library: the load runs the start-up when the QApplication exists, otherwise the first
// export runs it. Loading never ends the host.
bool canStartHere();
bool isStarted();
// At the top of every export but LibExit: runs the start-up when it has not run, or throws
// std::logic_error naming the export where it cannot (no QApplication, another thread).
void requireStartUp(const char* exportName);
// At the library's unload: frees what it still holds while the QApplication exists, and
// leaves Qt nothing that points into the library.
void releaseAtUnload();

} // namespace tarok::frame
