#pragma once
#include <QString>
#include <QtGlobal>

namespace tarok::dotmatrix {

// One call the report received, kept in order so a test or a person can replay a print.
struct ReportCall {
    enum class Kind { Text, NewPage, Property, Error };
    Kind kind = Kind::Text;
    int page = 0;       // page the call acted on (the new page's number for NewPage)
    int line = 0;
    int column = 0;
    QString text;       // printed text, property name or error message
    quint16 fontSet = 0;
    bool defaultFont = false; // Imp rather than ImpF
    bool accepted = false;
    int value = 0;      // property value
};

} // namespace tarok::dotmatrix
