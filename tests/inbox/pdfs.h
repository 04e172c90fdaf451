#pragma once

#include "inbox/viewer.h"
#include "support/files.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <zlib.h>

#include <array>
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

/// A PDF of those objects, numbered from 1 in order, the first the catalogue, with a table of where each starts.
inline QString escrevePdfCru(const QString& path, const QList<QByteArray>& objetos)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> inicios;
    for (qsizetype i = 0; i < objetos.size(); ++i) {
        inicios << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype tabela = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype inicio : inicios)
        pdf += QByteArray::number(inicio).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
         + QByteArray::number(tabela) + "\n%%EOF\n";
    return quorvan::test::writeFile(path, pdf);
}

/// Documents that keep a PDF library busy for a long time: a page tree that lists itself among its children, and one
/// that lists one page 200,000 times.
inline QString pdfAutoReferente(const QString& path)
{
    return escrevePdfCru(path,
                         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R 3 0 R 2 0 R] /Count 3 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
}

inline QString pdfDuzentasMilReferencias(const QString& path)
{
    QByteArray filhos;
    for (int i = 0; i < 200'000; ++i)
        filhos += "3 0 R ";
    return escrevePdfCru(path, {"<< /Type /Catalog /Pages 2 0 R >>",
                                "<< /Type /Pages /Kids [" + filhos + "] /Count 200000 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
}

/// A page of absurd size: 2,000,000 points on each side.
inline QString pdfPaginaEnorme(const QString& path)
{
    return escrevePdfCru(path, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 2000000 2000000] >>"});
}

/// A letter page whose content stream, half a megabyte, inflates to 560 MB of lines to draw; after a page that reads
/// "Primeira" when asked.
inline QString pdfConteudoQueIncha(const QString& path, bool depoisDeUmaPagina = false)
{
    const QByteArray linha = "0 0 m 612 792 l S\n";
    const QByteArray bloco = linha.repeated((1 << 20) / linha.size());
    constexpr qint64 total = 560ll << 20;
    QByteArray comprimido;
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::array<char, 1 << 16> saida{};
    for (qint64 feito = 0; feito < total;) {
        const qint64 agora = std::min<qint64>(bloco.size(), total - feito);
        feito += agora;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bloco.constData()));
        z.avail_in = uInt(agora);
        const int modo = feito == total ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(saida.data());
            z.avail_out = uInt(saida.size());
            deflate(&z, modo);
            comprimido.append(saida.data(), qsizetype(saida.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    QList<QByteArray> objetos{"<< /Type /Catalog /Pages 2 0 R >>",
                              depoisDeUmaPagina ? "<< /Type /Pages /Kids [5 0 R 3 0 R] /Count 2 >>"
                                                : "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
                              "<< /Length " + QByteArray::number(comprimido.size())
                                  + " /Filter /FlateDecode >>\nstream\n" + comprimido + "\nendstream"};
    if (depoisDeUmaPagina) {
        const QByteArray texto = "BT /F1 24 Tf 72 700 Td (Primeira) Tj ET";
        objetos << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R /Resources << /Font << /F1 7 "
                   "0 R >> >> >>"
                << "<< /Length " + QByteArray::number(texto.size()) + " >>\nstream\n" + texto + "\nendstream"
                << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    }
    return escrevePdfCru(path, objetos);
}
