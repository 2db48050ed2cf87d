#pragma once

namespace tarok::printing {
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

// The window goes back to the host as its export ends, normally or with an exception, and
// before each of the host's callbacks the export calls: every text of it a layout may have
// written (the queries' SQL, the edits, the memos, the working fields) in memory of its own,
// so that the host may keep the window, or what it read of it, after it unloads the library.
// A text already the host's is left as it is, at no cost. A null window is left alone.
void DevolveJanelaAoHost(TF_CertificadoInspecao* janela);
void DevolveJanelaAoHost(TF_CertificadoInspecaoAvulsa* janela);

} // namespace tarok::printing
