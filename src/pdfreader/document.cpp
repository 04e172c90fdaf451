/*
 * Opens a PDF with Qt's PDF module and offers its pages as images, text and search results. abre()
 * hands out a document only after it has loaded and shown at least one page. Text lookups work on
 * character indexes: a point or a match is turned into an index, and the library's selection at
 * that index gives the text and its areas. The page texts and character boxes behind this are
 * computed at first use and kept by page number.
 */
#include "pdfreader/document.h"

#include "inbox/pdfprotocol.h"

#include <QPdfDocument>
#include <QPdfSelection>

#include <algorithm>
#include <memory>

namespace quorvan::pdfreader {

using inbox::TrechoPdf;

namespace {

// Each polygon of the selection becomes the upright rectangle around it, so a slanted line of text
// gets an area larger than itself.
TrechoPdf trecho(const QPdfSelection& selection)
{
    TrechoPdf result{.texto = selection.text()};
    for (const QPolygonF& polygon : selection.bounds())
        result.areas << polygon.boundingRect();
    return result;
}

// Load it once, before any other call: the caches are keyed by page alone and nothing clears them,
// so a second file would be answered with the first one's texts.
class Documento final : public inbox::PaginasPdf {
public:
    int pageCount() const override { return m_document.pageCount(); }

    QSizeF pageSize(int page) const override { return m_document.pagePointSize(page); }

    QImage render(int page, QSize size, const QRectF& part, const std::stop_token&) const override
    {
        // A page of absurd size is not drawn, whatever the library would allocate for it.
        if (!inbox::leitor::cabe(size))
            return {};
        QPdfDocumentRenderOptions options;
        if (part.isEmpty())
            return m_document.render(page, size, options);
        // The page is drawn at the scale that gives the part that size, and only the part is kept.
        const QSizeF points = pageSize(page);
        // For a part 300 points wide drawn 900 pixels wide the scale is 3, so a page of 600 x 800
        // points is laid out at 1800 x 2400 and clipped to the part. The width alone sets the
        // scale, so size should have the part's proportions. An empty part was handled above,
        // which keeps the divisor from being zero.
        const double scale = size.width() / part.width();
        options.setScaledSize((points * scale).toSize());
        options.setScaledClipRect(QRectF(part.topLeft() * scale, part.size() * scale).toRect());
        return m_document.render(page, size, options);
    }

    TrechoPdf pageText(int page) const override { return trecho(allText(page)); }

    TrechoPdf textBetween(int page, QPointF from, QPointF to) const override
    {
        // The library's own hit test misses text that its other functions find, so characters are found by their
        // boxes: those nearest to either end, preferring their own line.
        const int inicio = indiceEm(page, from);
        const int fim = indiceEm(page, to);
        if (inicio < 0 || fim < 0)
            return {};
        // The ends may come in reverse order, as when selecting backwards, and both belong to the
        // selection: indexes 12 and 7 give 6 characters from 7 on.
        const auto [primeiro, ultimo] = std::minmax(inicio, fim);
        return trecho(m_document.getSelectionAtIndex(page, primeiro, ultimo - primeiro + 1));
    }

    QList<TrechoPdf> find(int page, const QString& text, const std::stop_token&) const override
    {
        QList<TrechoPdf> found;
        // An empty text matches everywhere and would never move the search forward, so the loop
        // below would not end.
        if (text.isEmpty())
            return found;
        const QString all = allText(page).text();
        // The search resumes after each match, so matches do not overlap: "aa" is found twice in
        // "aaaa", at 0 and 2.
        for (qsizetype at = all.indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
             at = all.indexOf(text, at + text.size(), Qt::CaseInsensitive))
            found << trecho(m_document.getSelectionAtIndex(page, int(at), int(text.size())));
        return found;
    }

    QPdfDocument::Error load(const QString& file) { return m_document.load(file); }

private:
    mutable QPdfDocument m_document;

    /// The library keeps a little of each page whose whole text it gives, so that is asked once a page.
    const QPdfSelection& allText(int page) const
    {
        // The reference points into the hash, and a later insertion may move its entries, so use
        // it before asking for another page.
        auto found = m_textos.find(page);
        if (found == m_textos.end())
            found = m_textos.insert(page, m_document.getAllText(page));
        return *found;
    }

    const QList<QRectF>& caixas(int page) const
    {
        auto found = m_caixas.find(page);
        if (found == m_caixas.end()) {
            QList<QRectF> caixas;
            const qsizetype count = allText(page).text().size();
            for (int i = 0; i < count; ++i)
                caixas << m_document.getSelectionAtIndex(page, i, 1).boundingRectangle();
            found = m_caixas.insert(page, caixas);
        }
        return *found;
    }

    // Index of the character whose box is nearest to the point, or -1 when the page has no box
    // with an area. On equal distances the earlier character stays.
    int indiceEm(int page, QPointF point) const
    {
        int melhor = -1;
        double menor = 0;
        const QList<QRectF>& todas = caixas(page);
        for (int i = 0; i < todas.size(); ++i) {
            const QRectF& caixa = todas[i];
            if (caixa.isEmpty())
                continue;
            // Zero while the point is within the box's sides, otherwise the gap to the nearer
            // side.
            const double dx = std::max({caixa.left() - point.x(), 0.0, point.x() - caixa.right()});
            const double dy = std::max({caixa.top() - point.y(), 0.0, point.y() - caixa.bottom()});
            // Vertical distance weighs four times: a box 12 points to the side scores 12 and beats
            // one 4 points above, which scores 16.
            const double distancia = dx + 4 * dy;
            if (melhor < 0 || distancia < menor) {
                melhor = i;
                menor = distancia;
            }
        }
        return melhor;
    }

    mutable QHash<int, QPdfSelection> m_textos;
    mutable QHash<int, QList<QRectF>> m_caixas;
};

QString motivo(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::FileNotFound:
        return "O arquivo não foi encontrado.";
    case QPdfDocument::Error::InvalidFileFormat:
        return "O arquivo não é um PDF válido.";
    case QPdfDocument::Error::IncorrectPassword:
        return "O arquivo é protegido por senha.";
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return "A proteção do arquivo não é suportada.";
    default:
        return "O arquivo não pôde ser lido.";
    }
}

} // namespace

// Returns null with the reason in error; on success error is left untouched. A file that loads but
// has no pages is refused too, with its own message, since motivo() has none for a load without an
// error.
std::unique_ptr<inbox::PaginasPdf> abre(const QString& file, QString& error)
{
    auto documento = std::make_unique<Documento>();
    const QPdfDocument::Error result = documento->load(file);
    if (result != QPdfDocument::Error::None || documento->pageCount() <= 0) {
        error = result == QPdfDocument::Error::None ? "O arquivo não tem páginas." : motivo(result);
        return nullptr;
    }
    return documento;
}

} // namespace quorvan::pdfreader
