#pragma once
#include "platform/report/Report.h"
#include <QObject>

namespace tarok::frame {

// The standard printed page: A4, the company's logo and a title at the top, a footer with
// the product line, the issue date and time and the page number.
class TF_Relatorio_Default5 : public QObject {
public:
    explicit TF_Relatorio_Default5(QObject* owner = nullptr);
    ~TF_Relatorio_Default5() override;

    report::Report& report() { return m_report; }
    report::Band& QRBand2() { return m_report.bandNamed(QStringLiteral("QRBand2")); }
    report::Band& QRBand4() { return m_report.bandNamed(QStringLiteral("QRBand4")); }
    report::Element& QRLabel1() { return QRBand2().element(QStringLiteral("QRLabel1")); }
    report::Element& QRImage1() { return QRBand2().element(QStringLiteral("QRImage1")); }

    QList<report::RenderedPage> pages() { return m_report.layout(); }
    void Preview();
    void ExportToPdf(const QString& path);

    // The report's and the header band's before-print steps.
    void QuickRepBeforePrint() { CarregaLogotipo(); }
    void QRBand2BeforePrint() { CarregaLogotipo(); }

private:
    void CarregaLogotipo();
    report::Report m_report;
};

} // namespace tarok::frame
