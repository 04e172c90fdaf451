#include "inbox/viewer.h"

#include "inbox/pdfprotocol.h"
#include "inbox/readerclient.h"
#include "platform/library.h"
#include "shared/text.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace quorvan::inbox {

namespace {

constexpr int margem = 8;
constexpr double pontosPorPolegada = 72;

/// The module and the barcode library that it brings are loaded with the first code looked for. Throws
/// std::runtime_error when the module is missing, and tries again on the next call.
QuorvanReadQrCode* readQrCode()
{
    static QuorvanReadQrCode* const function =
        platform::moduleFunction<QuorvanReadQrCode>(readerModuleFile, "quorvan_read_qr_code");
    return function;
}

QRectF emPixels(const QRectF& pontos, const QRect& pagina, double escala)
{
    return {pagina.left() + pontos.left() * escala, pagina.top() + pontos.top() * escala, pontos.width() * escala,
            pontos.height() * escala};
}

} // namespace

class PdfViewer::Canvas : public QWidget {
public:
    explicit Canvas(PdfViewer* viewer)
        : m_viewer(viewer)
    {
        setObjectName("PaginasPdf");
    }
    ~Canvas() override { forget(); }

    /// Lets go of the pictures of the document shown, and drops any answer still to come for it.
    void forget()
    {
        m_desenho.cancel();
        m_pedido.reset();
        m_imagens.clear();
        // A page that the reader is stuck on no longer holds a worker, nor the program's exit.
        m_solta.request_stop();
        m_solta = {};
    }
    /// Asked when the document shown is let go, and not before: what is asked of the reader with it gives the reader
    /// up then, and so holds no worker and no exit, but is never cut short while the document is shown.
    std::stop_token solta() const { return m_solta.get_token(); }

    /// Pages drawn elsewhere, at the size that the layout gives them.
    void keep(const QHash<int, QImage>& imagens) { m_imagens.insert(imagens); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const PdfViewer& v = *m_viewer;
        if (!v.m_document)
            return;
        const double escala = v.m_zoom;
        for (int page = 0; page < v.m_paginas.size(); ++page) {
            const QRect area = v.m_paginas[page];
            if (!area.intersects(event->rect()))
                continue;
            painter.fillRect(area.translated(2, 2), QColor(0, 0, 0, 40));
            painter.fillRect(area, Qt::white);
            // The picture drawn last, at another zoom if need be, until the page's own comes.
            if (const QImage& imagem = m_imagens.value(page); !imagem.isNull())
                painter.drawImage(area, imagem);
            const auto pinta = [&](const QList<QRectF>& areas, const QColor& cor) {
                for (const QRectF& pontos : areas)
                    painter.fillRect(emPixels(pontos, area, escala), cor);
            };
            pinta(v.m_destaques.value(page), QColor(255, 214, 0, 110));
            if (page == v.m_paginaTrecho)
                pinta(v.m_trecho.areas, QColor(29, 135, 205, 90));
            if (v.m_regiao && v.m_regiao->pagina == page) {
                const QRectF marca = emPixels(v.m_regiao->area, area, escala);
                painter.fillRect(marca, QColor(20, 90, 139, 50));
                painter.setPen(QPen(QColor(20, 90, 139), 1, Qt::DashLine));
                painter.drawRect(marca);
            }
        }
        pedeImagem();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_viewer->press(event->position().toPoint());
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            m_viewer->drag(event->position().toPoint());
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_viewer->release(event->position().toPoint());
    }

private:
    /// A page's picture as the reader drew it, for the document that it was asked of.
    struct Desenho {
        const PaginasPdf* documento = nullptr;
        int page = 0;
        QImage imagem;
    };

    /// What was asked of the reader and has not come yet.
    struct Pedido {
        const PaginasPdf* documento = nullptr;
        int page = 0;
        QSize size;
    };

    /// Asks the reader, on a worker, for the picture of the first page in view that has none at the size that the
    /// layout gives it, unless that is what it is drawing already. Each answer that comes paints and asks the next.
    void pedeImagem()
    {
        const PdfViewer& v = *m_viewer;
        const std::shared_ptr<PaginasPdf>& documento = v.m_document;
        const QRect vista = visibleRegion().boundingRect();
        const qreal ratio = devicePixelRatioF();
        for (int page = 0; documento && page < v.m_paginas.size(); ++page) {
            const QRect area = v.m_paginas[page];
            const QSize size = area.size() * ratio;
            // A page too large to draw stays blank, and takes no memory for it.
            if (!area.intersects(vista) || m_imagens.value(page).size() == size || !leitor::cabe(size))
                continue;
            if (m_pedido && m_pedido->documento == documento.get() && m_pedido->page == page && m_pedido->size == size)
                return;
            m_pedido = Pedido{documento.get(), page, size};
            m_desenho.startTask(
                [documento, page, size, ratio, solta = m_solta.get_token()](const std::stop_token&) {
                    Desenho desenho{documento.get(), page, documento->render(page, size, {}, solta)};
                    // A page that the reader could not draw shows white, and is not asked again.
                    if (desenho.imagem.isNull()) {
                        desenho.imagem = QImage(size, QImage::Format_RGB32);
                        desenho.imagem.fill(Qt::white);
                    }
                    desenho.imagem.setDevicePixelRatio(ratio);
                    return desenho;
                },
                [this](const Desenho& desenho) { recebe(desenho); },
                [this, pedido = *m_pedido](const QString&) {
                    QImage branca(pedido.size, QImage::Format_RGB32);
                    branca.fill(Qt::white);
                    recebe({pedido.documento, pedido.page, branca});
                });
            return;
        }
    }

    /// Keeps the picture when it is still of the document shown at the size that its page has now; otherwise it is
    /// dropped, and the page is asked again as it is painted.
    void recebe(const Desenho& desenho)
    {
        m_pedido.reset();
        const PdfViewer& v = *m_viewer;
        if (desenho.documento == v.m_document.get() && desenho.page < v.m_paginas.size()
            && desenho.imagem.size() == v.m_paginas[desenho.page].size() * devicePixelRatioF())
            m_imagens[desenho.page] = desenho.imagem;
        update();
    }

    PdfViewer* m_viewer;
    QHash<int, QImage> m_imagens;
    Loader m_desenho;
    std::optional<Pedido> m_pedido;
    /// Asked when the document is let go: only then does a drawing that is under way give the reader up.
    std::stop_source m_solta;
};

PdfViewer::PdfViewer(QWidget* parent)
    : QScrollArea(parent)
    , m_canvas(new Canvas(this))
    , m_aviso(ui::label("LblAvisoPdf", {}, "notice"))
{
    setObjectName("WPdfVisualizador");
    ui::setRole(this, "pdf");
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_aviso->setParent(viewport());
    m_aviso->setWordWrap(true);
    m_aviso->setMargin(8);
    m_aviso->setAlignment(Qt::AlignCenter);
    m_aviso->hide();
    setSelecao(Selecao::Texto);
}

PdfViewer::~PdfViewer() = default;

/// A document read, with the zoom that fits it to the view and the pages that show first, drawn at that zoom.
struct PdfViewer::Leitura {
    QString arquivo;
    std::shared_ptr<PaginasPdf> documento;
    QString motivo;
    double zoom = 1.25;
    QHash<int, QImage> imagens;
};

namespace {

/// How many pages' text the windows read first, as a gazette's three.
constexpr int paginasLidasPrimeiro = 3;

} // namespace

PdfViewer::Leitura PdfViewer::leDocumento(const QString& file, int largura, int altura, qreal ratio, double zoom,
                                          const std::stop_token& stop)
{
    Leitura leitura{.arquivo = file, .zoom = zoom};
    leitura.documento = abreNoLeitor(file, leitura.motivo, stop);
    const PaginasPdf* documento = leitura.documento.get();
    if (!documento)
        return leitura;
    // A document opens as wide as the view, the way it is read.
    if (largura > 100)
        leitura.zoom = std::clamp(largura / documento->pageSize(0).width(), 0.5, 2.0);
    int y = margem;
    // A document no longer wanted is let go at the next page, and with it the file.
    for (int page = 0; page < documento->pageCount() && y < altura && !stop.stop_requested(); ++page) {
        const QSize tamanho = (documento->pageSize(page) * leitura.zoom).toSize();
        QImage imagem = documento->render(page, tamanho * ratio, {}, stop);
        if (!imagem.isNull()) {
            imagem.setDevicePixelRatio(ratio);
            leitura.imagens.insert(page, imagem);
        }
        y += tamanho.height() + margem;
    }
    if (altura > 0) {
        for (int page = 0; page < std::min(paginasLidasPrimeiro, documento->pageCount()) && !stop.stop_requested();
             ++page)
            documento->pageText(page);
    }
    return leitura;
}

bool PdfViewer::open(const QString& file, QString* erro)
{
    clear();
    const int largura = viewport()->width() - 2 * margem - verticalScrollBar()->sizeHint().width();
    return mostra(leDocumento(file, largura, 0, devicePixelRatioF(), m_zoom, {}), erro);
}

void PdfViewer::abre(const QString& file)
{
    clear();
    mostraAviso("Abrindo o documento, aguarde...");
    const int largura = viewport()->width() - 2 * margem - verticalScrollBar()->sizeHint().width();
    m_leitura.startTask(
        [file, largura, altura = viewport()->height(), ratio = devicePixelRatioF(),
         zoom = m_zoom](const std::stop_token& stop) { return leDocumento(file, largura, altura, ratio, zoom, stop); },
        [this](const Leitura& leitura) {
            mostra(leitura, nullptr);
            emit aberto();
        },
        [this, file](const QString& error) {
            mostraAviso("Não foi possível abrir o arquivo " + QFileInfo(file).fileName() + ".\n" + error);
            emit aberto();
        });
}

bool PdfViewer::mostra(const Leitura& leitura, QString* erro)
{
    if (!leitura.documento) {
        mostraAviso("Não foi possível abrir o arquivo " + QFileInfo(leitura.arquivo).fileName() + ".\n"
                    + leitura.motivo);
        if (erro)
            *erro = leitura.motivo;
        return false;
    }
    mostraAviso({});
    m_document = leitura.documento;
    m_file = leitura.arquivo;
    m_zoom = leitura.zoom;
    setDestaques(m_palavras);
    layoutPages();
    m_canvas->keep(leitura.imagens);
    verticalScrollBar()->setValue(0);
    return true;
}

void PdfViewer::clear()
{
    m_leitura.cancel();
    m_busca.cancel();
    m_canvas->forget();
    m_document.reset();
    m_file.clear();
    m_trecho = {};
    m_paginaTrecho = -1;
    m_regiao.reset();
    m_inicio.reset();
    m_destaques.clear();
    mostraAviso({});
    layoutPages();
}

int PdfViewer::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

int PdfViewer::currentPage() const
{
    const int top = verticalScrollBar()->value();
    for (int page = 0; page < m_paginas.size(); ++page) {
        if (m_paginas[page].bottom() + margem >= top)
            return page;
    }
    return 0;
}

void PdfViewer::showPage(int page)
{
    if (page >= 0 && page < m_paginas.size())
        verticalScrollBar()->setValue(m_paginas[page].top() - margem);
}

void PdfViewer::setZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.25, 4.0);
    if (zoom == m_zoom)
        return;
    const int page = currentPage();
    m_zoom = zoom;
    layoutPages();
    showPage(page);
}

void PdfViewer::setSelecao(Selecao selecao)
{
    m_selecao = selecao;
    m_canvas->setCursor(selecao == Selecao::Texto ? Qt::IBeamCursor : Qt::CrossCursor);
}

void PdfViewer::setDestaques(const QStringList& palavras)
{
    m_palavras = palavras;
    m_destaques.clear();
    m_busca.cancel();
    m_canvas->update();
    if (!m_document || palavras.isEmpty())
        return;
    // A page that keeps the reader busy holds a worker, never the window. A newer search makes this one stop at the
    // next page, without giving the reader up.
    m_busca.startTask(
        [documento = m_document, palavras, solta = m_canvas->solta()](const std::stop_token& stop) {
            QList<QList<QRectF>> destaques;
            for (int page = 0; page < documento->pageCount() && !stop.stop_requested(); ++page) {
                QList<QRectF> areas;
                for (const QString& palavra : palavras) {
                    for (const TrechoPdf& achado : documento->find(page, palavra.trimmed(), solta))
                        areas << achado.areas;
                }
                destaques << areas;
            }
            return destaques;
        },
        [this, documento = m_document.get(), palavras](const QList<QList<QRectF>>& destaques) {
            if (documento != m_document.get() || palavras != m_palavras)
                return;
            m_destaques = destaques;
            m_canvas->update();
        },
        [](const QString&) {});
}

QString PdfViewer::pageText(int page) const
{
    return page >= 0 && page < pageCount() ? m_document->pageText(page).texto : QString();
}

QImage PdfViewer::renderRegion(const RegiaoPdf& regiao, int dpi) const
{
    if (regiao.pagina < 0 || regiao.pagina >= pageCount())
        return {};
    const QRectF pagina(QPointF(), m_document->pageSize(regiao.pagina));
    const QRectF area = regiao.area.isEmpty() ? pagina : regiao.area & pagina;
    if (area.isEmpty())
        return {};
    const double escala = dpi / pontosPorPolegada;
    QImage imagem = m_document->render(regiao.pagina, (area.size() * escala).toSize(), area);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    imagem.setDotsPerMeterX(dotsPerMeter);
    imagem.setDotsPerMeterY(dotsPerMeter);
    return imagem;
}

QImage PdfViewer::imagemDaVista() const
{
    if (!m_document)
        return {};
    const bool avisando = m_aviso->isVisible();
    m_aviso->hide();
    const QImage imagem = viewport()->grab().toImage();
    m_aviso->setVisible(avisando);
    return imagem;
}

QString PdfViewer::aviso() const
{
    return m_aviso->isVisible() ? m_aviso->text() : QString();
}

bool PdfViewer::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            setZoom(m_zoom * (wheel->angleDelta().y() > 0 ? 1.15 : 1 / 1.15));
            return true;
        }
    }
    return QScrollArea::viewportEvent(event);
}

void PdfViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layoutPages();
}

void PdfViewer::layoutPages()
{
    m_paginas.clear();
    int largura = 0;
    int y = margem;
    for (int page = 0; page < pageCount(); ++page) {
        const QSize tamanho = (m_document->pageSize(page) * m_zoom).toSize();
        m_paginas << QRect(QPoint(margem, y), tamanho);
        largura = std::max(largura, tamanho.width());
        y += tamanho.height() + margem;
    }
    // Pages narrower than the widest stand in the middle.
    for (QRect& pagina : m_paginas)
        pagina.moveLeft(margem + (largura - pagina.width()) / 2);
    m_canvas->resize(std::max(largura + 2 * margem, viewport()->width()), std::max(y, viewport()->height()));
    for (QRect& pagina : m_paginas)
        pagina.translate((m_canvas->width() - largura - 2 * margem) / 2, 0);
    placeAviso();
    m_canvas->update();
}

void PdfViewer::mostraAviso(const QString& texto)
{
    m_aviso->setText(texto);
    m_aviso->setVisible(!texto.isEmpty());
    m_aviso->raise();
    placeAviso();
}

void PdfViewer::placeAviso()
{
    const int largura = std::min(viewport()->width() - 48, 520);
    const int altura = m_aviso->heightForWidth(largura) + 16;
    m_aviso->setGeometry((viewport()->width() - largura) / 2, 24, largura, altura);
}

std::optional<std::pair<int, QPointF>> PdfViewer::pontoEm(QPoint position) const
{
    for (int page = 0; page < m_paginas.size(); ++page) {
        if (m_paginas[page].contains(position))
            return std::pair{page, QPointF(position - m_paginas[page].topLeft()) / m_zoom};
    }
    return {};
}

void PdfViewer::press(QPoint position)
{
    m_inicio = pontoEm(position);
    if (m_document && !m_aviso->text().isEmpty())
        mostraAviso({});
    if (m_selecao == Selecao::Texto) {
        m_trecho = {};
        m_paginaTrecho = -1;
    }
    m_canvas->update();
}

void PdfViewer::drag(QPoint position)
{
    if (!m_inicio)
        return;
    const auto [page, inicio] = *m_inicio;
    const QRect pagina = m_paginas[page];
    const QPointF fim = QPointF(position.x() - pagina.left(), position.y() - pagina.top()) / m_zoom;
    if (m_selecao == Selecao::Texto) {
        m_trecho = m_document->textBetween(page, inicio, fim);
        m_paginaTrecho = page;
    } else {
        const QRectF area = QRectF(inicio, fim).normalized() & QRectF(QPointF(), m_document->pageSize(page));
        m_regiao = RegiaoPdf{page, area};
    }
    m_canvas->update();
}

void PdfViewer::release(QPoint position)
{
    if (!m_inicio)
        return;
    drag(position);
    const int page = m_inicio->first;
    m_inicio.reset();
    if (m_selecao == Selecao::Retangulo) {
        if (m_regiao && m_regiao->area.width() >= 2 && m_regiao->area.height() >= 2)
            emit regiaoSelecionada(*m_regiao);
        return;
    }
    const QString texto = RemoveEspacos(m_trecho.texto.simplified()).trimmed();
    if (!texto.isEmpty())
        emit textoSelecionado(texto);
    else if (m_document->pageText(page).texto.trimmed().isEmpty())
        mostraAviso("Esta página não tem texto para selecionar. Marque \"Usar OCR\" e selecione a área do texto.");
}

QString qrCodeNoCanto(const PdfViewer& viewer)
{
    constexpr int dpi = 300;
    const double pontos = pontosPorPolegada / dpi;
    const QImage canto = viewer.renderRegion({0, QRectF(0, 0, 500 * pontos, 600 * pontos)}, dpi);
    if (canto.isNull())
        return {};
    QString texto;
    readQrCode()(&canto, &texto);
    return texto;
}

std::unique_ptr<PaginasPdf> abrePdf(const QString& arquivo, const std::stop_token& stop)
{
    QString motivo;
    std::unique_ptr<PaginasPdf> documento = abreNoLeitor(arquivo, motivo, stop);
    if (!documento)
        throw std::runtime_error(motivo.toStdString());
    return documento;
}

} // namespace quorvan::inbox
