#pragma once
#include <QString>

namespace tarok::printing {

// Texts that name a client firm or plant, supplied with the deployment for that client.
// Read from the INI file named by TAROK_TEXTOS_CLIENTE, else "textoscliente.ini" beside
// the host program, section [TextosCliente]; read at every print, never cached.
//
// A value is read as the host platform's INI reader reads it: the whole text after the
// first "=", trailing blanks removed and one enclosing pair of double quotes removed;
// commas, semicolons and inner quotes are part of the text.
struct TextosCliente {
    QString TextoFirma;
    QString PalavraPlanta;
    QString EmpresaRemetente;
    QString TextoRegistroPlanta;
    QString TextoMarcaPlanta;
    QString TextoPlantaSorvane; // the plant text of the Sorvane footers

    static TextosCliente carrega();
    // One text of the section by key; the layout's own text when the deployment gives none.
    static QString texto(const QString& chave, const QString& padrao);
    static QString arquivo();
};

} // namespace tarok::printing
