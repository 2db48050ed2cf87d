#pragma once
#include <QPrinter>
#include <QString>
#include <memory>

namespace tarok::ui {

// The printer a report prints on: the system's default printer, or a PDF file when output
// has been directed to one (tests, and machines without a printer).
class Printer {
public:
    static std::unique_ptr<QPrinter> create();
    static void setPdfOutput(const QString& path); // "" restores the default printer
    static QString pdfOutput();
};

} // namespace tarok::ui
