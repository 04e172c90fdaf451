/*
 * Passes each selected rectangle to the OCR engine as an image and sends on the cleaned text. le
 * puts up the reading notice, and the engine's signals take it down through termina before a
 * result or a failure is told.
 */
#include "inbox/regionocr.h"

#include "inbox/viewer.h"
#include "shared/messages.h"
#include "shared/text.h"

#include <utility>

namespace quorvan::inbox {

namespace {

const QString lendo = "Lendo o texto da área selecionada...";
const QString nadaLido = "Nenhum texto foi lido na área selecionada.";

} // namespace

OcrDaRegiao::OcrDaRegiao(PdfViewer* viewer, Tesseract::Config config)
    : QObject(viewer)
    , m_viewer(viewer)
    , m_motor(std::move(config))
{
    connect(viewer, &PdfViewer::regiaoSelecionada, this, &OcrDaRegiao::le);
    connect(&m_motor, &Tesseract::falhou, this, [this](const QString& motivo) {
        m_falhou = true;
        termina();
        messages::warn("OCR", motivo);
    });
    // The engine ends every run, after telling of its failure if it failed.
    connect(&m_motor, &Tesseract::terminou, this, [this](const QString& texto) {
        const QString lido = RemoveEspacos(corrigeOcr(texto).simplified()).trimmed();
        // The reading notice goes first, or aviso() below would not be empty and nadaLido would
        // not be shown.
        termina();
        if (!lido.isEmpty())
            emit textoLido(lido);
        else if (!std::exchange(m_falhou, false) && m_viewer->aviso().isEmpty())
            m_viewer->mostraAviso(nadaLido);
    });
}

void OcrDaRegiao::le(const RegiaoPdf& regiao)
{
    const QImage imagem = m_viewer->renderRegion(regiao);
    if (imagem.isNull())
        return messages::warn("OCR", "Não foi possível obter a imagem da área selecionada.");
    // A reading takes seconds: the viewer says that it runs until it ends.
    m_falhou = false;
    m_viewer->mostraAviso(lendo);
    // When run refuses because an earlier reading is still under way, the notice stays for that
    // one; it is taken down here only if nothing runs.
    if (!m_motor.run(imagem) && !m_motor.isRunning())
        termina();
}

void OcrDaRegiao::termina()
{
    if (m_viewer->aviso() == lendo)
        m_viewer->mostraAviso({});
}

} // namespace quorvan::inbox
