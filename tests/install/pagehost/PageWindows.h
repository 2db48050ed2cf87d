#pragma once
// The certificate windows as docs/library.md says the TAROK host fills them for the orders
// in key 0 of TAROK.CLAUSULA_IN: each query holds exactly the columns the page marks for the
// export's family, with the values the page's last column gives.
#include "LibraryPage.h"
#include "printing/CertificadoInspecao.h"
#include <QSqlDatabase>

void fillCertificateWindow(tarok::printing::TF_CertificadoInspecao& w, QSqlDatabase& session, const LibraryPage& page,
                           const QString& family);
void fillStandaloneWindow(tarok::printing::TF_CertificadoInspecaoAvulsa& w, QSqlDatabase& session,
                          const LibraryPage& page);
