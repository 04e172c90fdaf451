#pragma once

#include "inbox/readermodule.h"
#include "shared/loader.h"

#include <QScrollArea>

#include <memory>
#include <optional>
#include <stop_token>

class QLabel;

namespace quorvan::inbox {

/// A rectangle of a page, in points from its top left corner.
struct RegiaoPdf {
    int pagina = 0;
    QRectF area;
};

/// Shows a PDF document, its pages one below the other, and lets the user take text from it: a stretch of text
/// dragged over, or a rectangle of a page for OCR. The document is read by a program of its own (abreNoLeitor()), so a
/// file that the reading library cannot get through is told as unreadable once its time has passed.
class PdfViewer : public QScrollArea {
    Q_OBJECT

public:
    enum class Selecao { Texto, Retangulo };

    explicit PdfViewer(QWidget* parent = nullptr);
    ~PdfViewer() override;

    /// Shows the file at once. On failure the viewer is empty and says why, and so does the answer.
    bool open(const QString& file, QString* erro = nullptr);
    /// Reads the file on a worker, with the pages that show first and their text, and shows it once read; aberto()
    /// follows, also on failure. Meanwhile the viewer says that it reads. The next open() or abre(), or clear(), drops
    /// what was being read.
    void abre(const QString& file);
    /// Lets go of the file.
    void clear();

    bool isOpen() const { return m_document != nullptr; }
    QString file() const { return m_file; }
    int pageCount() const;
    /// The page at the top of the view, from 0.
    int currentPage() const;
    void showPage(int page);

    /// 1 shows a point as a point of the screen.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    Selecao selecao() const { return m_selecao; }
    void setSelecao(Selecao selecao);

    /// Marks every place where these words stand, once the reader has found them on a worker.
    void setDestaques(const QStringList& palavras);

    QString pageText(int page) const;
    /// The text that the last drag selected.
    QString trechoSelecionado() const { return m_trecho.texto; }

    /// That part of the page drawn at that resolution; a null image when there is no such page.
    QImage renderRegion(const RegiaoPdf& regiao, int dpi = 300) const;

    /// The view as it stands, pages and marks, without what the viewer says over them; a null image with no document.
    QImage imagemDaVista() const;

    /// What the viewer says in place of a document, or over it; empty when it says nothing.
    QString aviso() const;
    /// Says that until the next document or clear(); an empty text says nothing.
    void mostraAviso(const QString& texto);

signals:
    /// What abre() asked for has been read, or could not be; then the viewer says why.
    void aberto();
    /// Text dragged over, on its release, in a single line.
    void textoSelecionado(const QString& texto);
    /// A rectangle drawn in the rectangle mode.
    void regiaoSelecionada(const RegiaoPdf& regiao);

protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    struct Leitura;

    /// Reads on any thread. `largura` is what the view leaves a page, `altura` how far down pages show first: those are
    /// drawn, and the first pages' text read, unless it is 0. A stop ends the drawing and the reading early.
    static Leitura leDocumento(const QString& file, int largura, int altura, qreal ratio, double zoom,
                               const std::stop_token& stop);
    /// Shows what was read; on failure says why.
    bool mostra(const Leitura& leitura, QString* erro);

    void layoutPages();
    void placeAviso();
    /// The page and point under a position of the canvas.
    std::optional<std::pair<int, QPointF>> pontoEm(QPoint position) const;
    void press(QPoint position);
    void drag(QPoint position);
    void release(QPoint position);

    Canvas* m_canvas;
    QLabel* m_aviso;
    std::shared_ptr<PaginasPdf> m_document;
    Loader m_leitura;
    Loader m_busca; ///< Of the places of the words marked.
    QString m_file;
    QList<QRect> m_paginas; ///< Where each page lies on the canvas.
    double m_zoom = 1.25;
    Selecao m_selecao = Selecao::Texto;
    QStringList m_palavras;
    QList<QList<QRectF>> m_destaques; ///< For each page, in points.

    std::optional<std::pair<int, QPointF>> m_inicio;
    int m_paginaTrecho = -1;
    TrechoPdf m_trecho;
    std::optional<RegiaoPdf> m_regiao;
};

/// The text of a QR code in the top left corner of the first page: the first 500 by 600 pixels at 300 dpi. Empty when
/// none is there.
QString qrCodeNoCanto(const PdfViewer& viewer);

/// Opens a PDF file for reading without showing it, such as to draw one of its pages, as the viewer does; any thread,
/// and a stop gives it up. Throws std::runtime_error with the reason, also when the reader cannot be started.
std::unique_ptr<PaginasPdf> abrePdf(const QString& arquivo, const std::stop_token& stop = {});

} // namespace quorvan::inbox
