/*
 * Runs one query on each call and turns the three package values it returns into flags.
 */
#include "frame/DireitosUsuario.h"
#include "platform/db/Query.h"

namespace tarok::frame {

DireitosUsuario LeDireitosUsuario()
{
    db::Query direitos(QStringLiteral("Data_Base"));
    // NVL turns a null into 0, and the tests below look for exactly 1, so a null takes no right
    // away.
    direitos.setSQLText(QStringLiteral(
        "SELECT NVL(tarok.pkg_tarok.get_NO_INSERT,0) NO_INSERT, NVL(tarok.pkg_tarok.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(tarok.pkg_tarok.get_NO_DELETE,0) NO_DELETE from DUAL"));
    direitos.Open();
    DireitosUsuario lidos;
    lidos.NO_Insert = direitos.FieldByName(QStringLiteral("NO_INSERT")).AsInteger() == 1;
    lidos.NO_Update = direitos.FieldByName(QStringLiteral("NO_UPDATE")).AsInteger() == 1;
    lidos.NO_Delete = direitos.FieldByName(QStringLiteral("NO_DELETE")).AsInteger() == 1;
    return lidos;
}

} // namespace tarok::frame
