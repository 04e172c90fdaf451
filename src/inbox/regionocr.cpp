#include "inbox/regionocr.h"

#include "inbox/viewer.h"
#include "shared/messages.h"
#include "shared/text.h"

namespace quorvan::inbox {

OcrDaRegiao::OcrDaRegiao(PdfViewer* viewer, Tesseract::Config config)
    : QObject(viewer)
    , m_viewer(viewer)
    , m_motor(std::move(config))
{
    connect(viewer, &PdfViewer::regiaoSelecionada, this, &OcrDaRegiao::le);
    connect(&m_motor, &Tesseract::falhou, this, [](const QString& motivo) { messages::warn("OCR", motivo); });
    connect(&m_motor, &Tesseract::terminou, this,
            [this](const QString& texto) { emit textoLido(RemoveEspacos(corrigeOcr(texto).simplified()).trimmed()); });
}

void OcrDaRegiao::le(const RegiaoPdf& regiao)
{
    const QImage imagem = m_viewer->renderRegion(regiao);
    if (imagem.isNull())
        return messages::warn("OCR", "Não foi possível obter a imagem da área selecionada.");
    m_motor.run(imagem);
}

} // namespace quorvan::inbox
