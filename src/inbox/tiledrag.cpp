/*
 * Watches a label's mouse events and starts a file drag from it. eventFilter remembers where the
 * left button went down, and arrasta runs once a move with that button held has gone far enough.
 */
#include "inbox/tiledrag.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace quorvan::inbox {

ArrastaArquivo::ArrastaArquivo(QLabel* tile, std::function<QString()> caminho)
    : QObject(tile)
    , m_tile(tile)
    , m_caminho(std::move(caminho))
{
    tile->installEventFilter(this);
}

bool ArrastaArquivo::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseMove)
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    const QPoint onde = mouse.position().toPoint();
    // A press of another button clears the start point. The distance is across plus down: with a
    // threshold of 10, a move of 6 and 4 starts the drag.
    if (tipo == QEvent::MouseButtonPress)
        m_pressionado = mouse.button() == Qt::LeftButton ? std::optional(onde) : std::nullopt;
    else if (tipo == QEvent::MouseButtonRelease)
        m_pressionado.reset();
    else if (m_pressionado && (mouse.buttons() & Qt::LeftButton)
             && (onde - *m_pressionado).manhattanLength() >= QApplication::startDragDistance())
        arrasta();
    return false;
}

void ArrastaArquivo::arrasta()
{
    // Cleared before exec, which returns only when the drag ends, so that later moves of the same
    // press do not start a second one.
    m_pressionado.reset();
    const QString caminho = m_caminho();
    if (caminho.isEmpty())
        return;
    auto* dados = new QMimeData;
    dados->setUrls({QUrl::fromLocalFile(caminho)});
    auto* drag = new QDrag(m_tile);
    drag->setMimeData(dados);
    drag->setPixmap(m_tile->pixmap());
    drag->exec(Qt::CopyAction);
}

} // namespace quorvan::inbox
