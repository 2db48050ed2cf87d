// The base windows' globals, until the database routines of this unit arrive with main.
#include "frame/U_TAROK.h"

namespace tarok::frame {

QString NomeFormAtivo;
bool FormCriado = false;
bool EntryGridCriado = false;

} // namespace tarok::frame
