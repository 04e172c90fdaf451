#pragma once

#include "inbox/viewer.h"
#include "support/files.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <functional>

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

/// Writes an A4 PDF whose pages the painter draws, in points from the top left corner; a new page between two calls.
inline QString escrevePdf(const QString& path, const QList<std::function<void(QPainter&)>>& paginas)
{
    quorvan::test::writeFile(path);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({});
    writer.setResolution(72);
    QPainter painter(&writer);
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        if (i > 0)
            writer.newPage();
        paginas[i](painter);
    }
    painter.end();
    return path;
}

/// Lines of text, one below the other, from the top left corner.
inline std::function<void(QPainter&)> linhas(const QStringList& textos, int pontos = 14)
{
    return [=](QPainter& painter) {
        QFont font("DejaVu Sans");
        font.setPixelSize(pontos);
        painter.setFont(font);
        for (qsizetype i = 0; i < textos.size(); ++i)
            painter.drawText(QPointF(72, 100 + i * pontos * 2.0), textos[i]);
    };
}

/// A picture, and no text.
inline std::function<void(QPainter&)> figura(const QImage& imagem, QPointF onde)
{
    return [=](QPainter& painter) { painter.drawImage(QRectF(onde, imagem.size() / 4.0), imagem); };
}

/// A picture of the text as a QR code.
inline QImage qrCode(const QString& texto)
{
    const ZXing::BitMatrix matrix =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(2).encode(texto.toStdString(), 200, 200);
    QImage imagem(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x)
            imagem.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return imagem;
}

/// Drags over the canvas of the viewer, from one point of the first page to another, in points.
inline void arrasta(quorvan::inbox::PdfViewer& viewer, QPointF de, QPointF ate)
{
    QWidget* canvas = viewer.widget();
    // The first page stands centred, below the margin.
    const double escala = viewer.zoom();
    const QPoint canto((canvas->width() - int(595 * escala)) / 2, 8);
    const auto ponto = [&](QPointF p) { return canto + (p * escala).toPoint(); };
    QTest::mousePress(canvas, Qt::LeftButton, {}, ponto(de));
    QTest::mouseMove(canvas, ponto((de + ate) / 2));
    QTest::mouseMove(canvas, ponto(ate));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, ponto(ate));
}
