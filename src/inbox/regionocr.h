#pragma once

#include "inbox/ocr.h"

namespace quorvan::inbox {

class PdfViewer;
struct RegiaoPdf;

/// Reads by OCR each rectangle that the user draws on a viewer, at 300 dpi. A rectangle drawn while the engine still
/// reads the one before is marked and left unread. Why a reading failed is told to the user.
class OcrDaRegiao : public QObject {
    Q_OBJECT

public:
    explicit OcrDaRegiao(PdfViewer* viewer, Tesseract::Config config = Tesseract::daInstalacao());

    Tesseract& motor() { return m_motor; }

signals:
    /// The recognised text, corrected and in one line; empty when the engine failed. Nothing when it could not run.
    void textoLido(const QString& texto);

private:
    void le(const RegiaoPdf& regiao);
    /// Takes away the viewer's word that a reading runs, unless something else has taken its place.
    void termina();

    PdfViewer* m_viewer;
    Tesseract m_motor;
};

} // namespace quorvan::inbox
