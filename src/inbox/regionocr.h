#pragma once

#include "inbox/ocr.h"

namespace quorvan::inbox {

class PdfViewer;
struct RegiaoPdf;

/// Reads by OCR each rectangle that the user draws on a viewer, at 300 dpi. A rectangle drawn while the engine still
/// reads the one before is marked and left unread. Why a reading failed is told to the user, and a reading that found
/// no text is told over the document.
class OcrDaRegiao : public QObject {
    Q_OBJECT

public:
    explicit OcrDaRegiao(PdfViewer* viewer, Tesseract::Config config = Tesseract::daInstalacao());

    Tesseract& motor() { return m_motor; }

signals:
    /// The recognised text, corrected and in one line. Nothing when the engine failed or found no text, so that the
    /// text captured before stays.
    void textoLido(const QString& texto);

private:
    void le(const RegiaoPdf& regiao);
    /// Takes away the viewer's word that a reading runs, unless something else has taken its place.
    void termina();

    PdfViewer* m_viewer;
    Tesseract m_motor;
    bool m_falhou = false; ///< The running reading failed, and the user was told why.
};

} // namespace quorvan::inbox
