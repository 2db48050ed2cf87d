#pragma once
#include "platform/db/Export.h"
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

} // namespace tarok::frame

// The host contract.
extern "C" {
TAROK_PUBLIC void DBSync(std::uintptr_t Reserved1, std::uintptr_t HostDatabaseHandle, std::uintptr_t Reserved2);
TAROK_PUBLIC void LibExit();
TAROK_PUBLIC void Ex_F_LiberacaoPreco(std::uintptr_t Reserved, bool Modal);
}
