#include "officedocs/stamp.h"

#include "officedocs/stampmodule.h"
#include "platform/helperprocess.h"
#include "platform/library.h"
#include "shared/installation.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>

namespace quorvan::officedocs {

namespace {

/// Stamp units per inch, and points per stamp unit.
constexpr int unitsPerInch = 96;
constexpr double pointsPerUnit = 72.0 / unitsPerInch;

const QRectF qrPlace(5, 20, 50, 50);
const QPointF codePlace(12, 75);
constexpr double codePoints = 9;
/// The bars' left end and their baseline, in points from the bottom left corner.
constexpr double barsLeftPoints = 80;
constexpr double barsBaselinePoints = 650;
constexpr double barsHeightPoints = 48;
/// The highest that the bars' top stands, in points from the top edge: clear of the code's box, and where a Letter
/// page has them. A page too short for the baseline above, a landscape page or a portrait one turned, has them here.
constexpr double barsHighestTopPoints = 90;
constexpr double barsModulePoints = 1;
/// What the bars leave free at the right edge, so that a long number stays on the page.
constexpr double barsRightMarginPoints = 20;
constexpr double barsTextPoints = 9;

/// The module and the library that it brings are loaded at the first stamp. Throws OfficeError when it is missing,
/// and tries again on the next call.
QuorvanDrawSymbol* drawSymbol()
{
    static QuorvanDrawSymbol* const loaded = [] {
        try {
            return platform::moduleFunction<QuorvanDrawSymbol>(stampModuleFile, "quorvan_draw_symbol");
        } catch (const std::runtime_error& error) {
            throw OfficeError(error.what());
        }
    }();
    return loaded;
}

/// The program that reads the pages, beside the program's own code.
constexpr const char* pagesProgram = "quorvan-pdfstamp";

/// What the pages program made of the file, or an OfficeError that begins with the failure and goes on with its
/// reason: the library's, or that it could not read the file within the installation's limit.
QByteArray askPages(const QStringList& arguments, const QString& failure, const std::stop_token& stop)
{
    using Wait = platform::HelperProcess::Wait;
    const int seconds = Installation::load().pdfSeconds;
    platform::HelperProcess::Run run;
    try {
        run = platform::HelperProcess::run(platform::codeFolder() + '/' + pagesProgram, arguments,
                                           std::chrono::seconds(seconds), stop);
    } catch (const std::runtime_error& error) {
        throw OfficeError((failure + ": " + QString::fromUtf8(error.what())).toStdString());
    }
    if (run.wait == Wait::Done && run.output.startsWith('1'))
        return run.output.mid(1);
    const QString reason = run.wait == Wait::TimedOut
                             ? QStringLiteral("o arquivo não pôde ser lido em %1 segundos.").arg(seconds)
                         : run.wait == Wait::Stopped  ? QStringLiteral("a leitura foi interrompida.")
                         : run.output.startsWith('0') ? QString::fromUtf8(run.output.mid(1))
                                                      : QStringLiteral("o leitor de PDF terminou sem responder.");
    throw OfficeError((failure + ": " + reason).toStdString());
}

struct Symbol {
    QByteArray modules;
    int width = 0;
    int height = 0;

    bool dark(int x, int y) const { return modules.at(qsizetype(y) * width + x) != 0; }
};

Symbol symbol(QuorvanSymbol kind, const QString& text)
{
    Symbol drawn;
    QString error;
    if (!drawSymbol()(kind, &text, &drawn.modules, &drawn.width, &drawn.height, &error))
        throw OfficeError(QStringLiteral("Não foi possível desenhar o código %1: %2").arg(text, error).toStdString());
    return drawn;
}

QFont font(double points)
{
    QFont font(QStringLiteral("Inter"));
    font.setPointSizeF(points);
    // Each character is drawn with the font's own glyph for it, so that a reader maps the text back as it was
    // written: the font's alternates and ligatures have no character of their own (its "~" between figures is one).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void drawQrCode(QPainter& painter, const Symbol& qr)
{
    const double module = qrPlace.width() / qr.width;
    painter.fillRect(qrPlace, Qt::white);
    // Runs of dark modules as one rectangle each, so that no hairline shows between them.
    for (int y = 0; y < qr.height; ++y)
        for (int x = 0; x < qr.width;) {
            if (!qr.dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < qr.width && qr.dark(x, y))
                ++x;
            painter.fillRect(
                QRectF(qrPlace.left() + start * module, qrPlace.top() + y * module, (x - start) * module, module),
                Qt::black);
        }
}

void drawBars(QPainter& painter, const Symbol& bars, const QString& text, const QSizeF& pagePoints)
{
    const double room = (pagePoints.width() - barsLeftPoints - barsRightMarginPoints) / bars.width;
    const double module = std::min(barsModulePoints, room) / pointsPerUnit;
    const double height = barsHeightPoints / pointsPerUnit;
    const double left = barsLeftPoints / pointsPerUnit;
    const double bottom =
        std::max(pagePoints.height() - barsBaselinePoints, barsHighestTopPoints + barsHeightPoints) / pointsPerUnit;
    const QRectF area(left, bottom - height, bars.width * module, height);
    painter.fillRect(area, Qt::white);
    for (int x = 0; x < bars.width;) {
        if (!bars.dark(x, 0)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < bars.width && bars.dark(x, 0))
            ++x;
        painter.fillRect(QRectF(left + start * module, area.top(), (x - start) * module, height), Qt::black);
    }
    painter.setFont(font(barsTextPoints));
    const QFontMetricsF metrics(painter.font());
    const QRectF label(area.left(), area.bottom(), area.width(), metrics.height());
    painter.fillRect(label, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(label, Qt::AlignCenter, '*' + text + '*');
}

void drawPage(QPainter& painter, const Stamp& stamp, const Symbol& qr, const Symbol* bars, const QSizeF& pagePoints)
{
    drawQrCode(painter, qr);
    painter.fillRect(codeBox(stamp.code), Qt::white);
    painter.setFont(font(codePoints));
    painter.setPen(Qt::black);
    painter.drawText(codePlace + QPointF(0, QFontMetricsF(painter.font()).ascent()), stamp.code);
    if (!stamp.picture.isNull())
        painter.drawImage(stamp.picturePlace, stamp.picture);
    if (bars)
        drawBars(painter, *bars, barsText(stamp.bars), pagePoints);
}

QPageLayout layoutOf(const QSizeF& points)
{
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF());
}

/// One page for each page to stamp, of its size, drawn in stamp units.
QByteArray overlay(const Stamp& stamp, const QList<QSizeF>& sizes)
{
    const Symbol qr = symbol(QuorvanQrCode, stamp.code);
    const bool withBars = !barsText(stamp.bars).isEmpty();
    const Symbol bars = withBars ? symbol(QuorvanCode39, barsText(stamp.bars)) : Symbol();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(unitsPerInch);
    writer.setPageLayout(layoutOf(sizes.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw OfficeError("Não foi possível desenhar o carimbo.");
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutOf(sizes.at(i)));
            writer.newPage();
        }
        drawPage(painter, stamp, qr, withBars ? &bars : nullptr, sizes.at(i));
    }
    painter.end();
    return bytes;
}

void write(const QString& output, const QByteArray& bytes)
{
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw OfficeError(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(output, file.errorString()).toStdString());
}

} // namespace

QString barsText(const QString& number)
{
    QString text = number;
    text.remove(QRegularExpression(QStringLiteral("[.\\-/,]")));
    return text;
}

QRectF codeBox(const QString& code)
{
    return QRectF(QPointF(8, 70), QPointF(75 + code.size(), 85));
}

void stampPdf(const QString& input, const QString& output, const Stamp& stamp, const std::stop_token& stop)
{
    if (stamp.code.isEmpty())
        throw OfficeError("O documento não tem código para o carimbo.");
    const QString unreadable = QStringLiteral("O arquivo %1 não é um PDF legível").arg(input);
    QList<QSizeF> sizes;
    for (const QByteArray& line : askPages({"sizes", input}, unreadable, stop).split('\n')) {
        const QList<QByteArray> sides = line.split(' ');
        if (sides.size() == 2)
            sizes << QSizeF(sides[0].toDouble(), sides[1].toDouble());
    }
    if (sizes.isEmpty())
        throw OfficeError((unreadable + ": o documento não tem páginas.").toStdString());
    QStringList pages;
    QList<QSizeF> stamped;
    for (qsizetype i = 0; i < (stamp.pages == StampedPages::All ? sizes.size() : 1); ++i) {
        pages << QString::number(i);
        stamped << sizes.at(i);
    }
    QTemporaryFile stamps;
    if (!stamps.open() || !stamps.write(overlay(stamp, stamped)) || !stamps.flush())
        throw OfficeError(
            QStringLiteral("Não foi possível gravar o carimbo: %1").arg(stamps.errorString()).toStdString());
    write(output, askPages({"overlay", input, stamps.fileName(), pages.join(',')},
                           QStringLiteral("Não foi possível carimbar o arquivo %1").arg(input), stop));
}

void protocolPages(const QString& input, const QString& output, bool whole, const std::stop_token& stop)
{
    write(output, askPages({"first", input, whole ? "1" : "0"},
                           QStringLiteral("O arquivo %1 não é um PDF legível").arg(input), stop));
}

} // namespace quorvan::officedocs
