#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class QPrinter;

namespace tarok::frame {

// One recorded accounting inconsistency as the list and its report show it.
struct Inconsistencia {
    QVariant CODIGO_EMPRESA;
    QVariant DATA;
    QVariant CHAVE;
    QString ESPECIE;
    QString DOCUMENTO;
    QString DESCRICAO_ERRO;
};

// The printed list of accounting inconsistencies: A4 portrait, a header with title,
// company and period, one detail band a row (the description on as many lines as it
// needs), a footer with the issue date and the page number.
class RelatorioInconsistencia {
public:
    QString pplbEmpresa;
    QString pplbPeriodo;

    void Print(QPrinter& printer, const QList<Inconsistencia>& rows) const;
};

} // namespace tarok::frame
