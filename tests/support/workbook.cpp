/*
 * Reads .xlsx files back in three independent ways: straight from the XML in the zip, through
 * openpyxl in a Python process, and through the office suite's conversion to CSV. The direct
 * reader loads the style table before the sheet, because a cell's number becomes a date or a time
 * only through the format that its style index leads to. The two outside readers return text,
 * which is parsed here into rows or cells. A file that cannot be read ends in abortTest() with the
 * reason.
 */
#include "support/workbook.h"

#include "support/gui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <zip.h>

namespace quorvan::test {

namespace {

QByteArray unzip(const QString& path, const char* name)
{
    // ZIP_CHECKCONS asks libzip for its stricter consistency checks, so an archive that a lenient
    // reader would accept can fail here. Nothing is written, so the archive is discarded rather
    // than closed.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(QFile::encodeName(path), ZIP_RDONLY | ZIP_CHECKCONS, nullptr), zip_discard);
    zip_stat_t entry;
    if (!archive || zip_stat(archive.get(), name, 0, &entry) != 0)
        abortTest(QString("No %1 in %2").arg(name, path));
    // Declared after the archive and therefore closed before it is discarded.
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive.get(), name, 0), zip_fclose);
    QByteArray bytes(static_cast<qsizetype>(entry.size), 0);
    zip_fread(file.get(), bytes.data(), entry.size);
    return bytes;
}

void forEachElement(const QByteArray& bytes, const std::function<void(QXmlStreamReader&)>& visit)
{
    // The visitor gets the reader itself and may read on, as readElementText() does up to the end
    // tag; the loop continues from wherever it stopped.
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            visit(xml);
    }
    // atEnd() is also true after an error, so a truncated document leaves the loop just as a whole
    // one does and is told apart only here.
    if (xml.hasError())
        abortTest("Malformed workbook: " + xml.errorString());
}

QString attribute(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(name).toString();
}

/// The number format of each cell style; empty for the built-in ones.
QStringList numberFormats(const QByteArray& styles)
{
    QMap<QString, QString> codes;
    QStringList formats;
    // A cell's style index counts the xf elements of cellXfs alone. Those of cellStyleXfs come
    // earlier in the file and are collected too, so the list is cleared when cellXfs begins: two
    // before it and three within it leave three formats.
    forEachElement(styles, [&](QXmlStreamReader& xml) {
        if (xml.name() == u"numFmt")
            codes.insert(attribute(xml, "numFmtId"), attribute(xml, "formatCode"));
        else if (xml.name() == u"cellXfs")
            formats.clear();
        else if (xml.name() == u"xf")
            formats.append(codes.value(attribute(xml, "numFmtId")));
    });
    return formats;
}

db::Value numberOrMoment(const QString& text, const QString& format)
{
    const double serial = text.toDouble();
    const bool hasDate = format.contains("yy");
    const bool hasTime = format.contains("hh");
    // The number passes through its shortest decimal text, so 0.1 stays 0.1 and does not bring the
    // digits of its binary form along.
    if (!hasDate && !hasTime)
        return db::Decimal::fromString(QString::number(serial, 'f', QLocale::FloatingPointShortest));
    // Day 0 of a serial is December 30, 1899: 45296 is January 5, 2024.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(serial));
    // The fraction is a part of the day and seldom exact in binary, so it is rounded to the
    // second: 0.6041667 of 86,400 gives 52,200 seconds, or 14:30.
    const QTime time = QTime(0, 0).addSecs(qRound((serial - std::floor(serial)) * 86'400));
    return !hasTime ? db::Value(date) : !hasDate ? db::Value(time) : db::Value(date, time);
}

/// Of a cell reference such as "AB12".
int columnOf(const QString& reference)
{
    // Base 26 with A as 1 and the digits skipped: "AB12" gives 1, then 1 * 26 + 2 = 28, and so the
    // zero-based column 27.
    int column = 0;
    for (const QChar letter : reference) {
        if (letter.isLetter())
            column = column * 26 + letter.unicode() - u'A' + 1;
    }
    return column - 1;
}

} // namespace

Workbook readWorkbook(const QString& path)
{
    Workbook workbook;
    forEachElement(unzip(path, "xl/workbook.xml"), [&](QXmlStreamReader& xml) {
        if (xml.name() == u"sheet" && workbook.sheetName.isEmpty())
            workbook.sheetName = attribute(xml, "name");
    });

    const QStringList formats = numberFormats(unzip(path, "xl/styles.xml"));
    // Set by a cell's start tag and used by its child element, which reaches the visitor in a
    // later call.
    QString type;
    QString format;
    int column = 0;
    forEachElement(unzip(path, "xl/worksheets/sheet1.xml"), [&](QXmlStreamReader& xml) {
        if (xml.name() == u"row") {
            // A row starts as wide as the first one and full of nulls, since a sheet may leave
            // blank cells out: under three captions, a lone cell in B2 gives null, value, null.
            // The first row starts empty and grows with its cells.
            workbook.rows.append(QList<db::Value>(workbook.rows.value(0).size()));
        } else if (xml.name() == u"c") {
            type = attribute(xml, "t");
            format = formats.value(attribute(xml, "s").toInt());
            column = columnOf(attribute(xml, "r"));
            workbook.rows.last().resize(std::max<qsizetype>(workbook.rows.last().size(), column + 1));
        } else if (xml.name() == u"f") {
            abortTest("The workbook holds a formula");
        } else if (xml.name() == u"t") {
            // Text is taken from the sheet's own t elements, not from a shared string table.
            workbook.rows.last()[column] = xml.readElementText();
        } else if (xml.name() == u"v") {
            const QString text = xml.readElementText();
            workbook.rows.last()[column] = type == "b" ? db::Value(text == "1") : numberOrMoment(text, format);
        }
    });
    return workbook;
}

QList<QStringList> readWorkbookTexts(const QString& path)
{
    // Each cell as the hex of its UTF-16, so that nothing is lost on the way back.
    const char* reader = R"(
import sys, openpyxl
from openpyxl.utils.escape import unescape
for row in openpyxl.load_workbook(sys.argv[1]).worksheets[0].iter_rows(values_only=True):
    cells = [unescape(c) if isinstance(c, str) else '' if c is None else str(c) for c in row]
    print(' '.join('-' + c.encode('utf-16-le', 'surrogatepass').hex() for c in cells))
)";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", reader, path});
    if (!python.waitForFinished(60'000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        abortTest(QString("The workbook cannot be read: %1").arg(QString::fromUtf8(python.readAllStandardError())));
    QList<QStringList> rows;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        // The line break after the last row leaves an empty piece. A row of one blank cell is no
        // empty line, as it prints "-".
        if (line.isEmpty())
            continue;
        QStringList& cells = rows.emplace_back();
        for (const QByteArray& cell : line.split(' ')) {
            // The leading "-" keeps blank cells visible to the split: "A" beside a blank is "-4100
            // -".
            const QByteArray bytes = QByteArray::fromHex(cell.mid(1));
            cells.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2));
        }
    }
    return rows;
}

QList<QStringList> readWorkbookBySuite(const QString& path)
{
    // Holds both the suite's profile and its CSV file, and is deleted on return. With a profile of
    // its own the suite does not hand the job to an instance that is already running.
    const QTemporaryDir work;
    QProcess suite;
    suite.setProcessChannelMode(QProcess::MergedChannels);
    // Comma-separated UTF-8, cells as shown, formulas as their text.
    suite.start("soffice", {"--headless", "--norestore", "--nolockcheck",
                            "-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString(),
                            "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,true",
                            "--outdir", work.path(), QFileInfo(path).absoluteFilePath()});
    if (!suite.waitForFinished(180'000) || suite.exitCode() != 0)
        abortTest("The office suite cannot read " + path + ": " + QString::fromUtf8(suite.readAll()));
    QFile csv(QDir(work.path()).filePath(QFileInfo(path).completeBaseName() + ".csv"));
    // An exit code of zero does not prove that a file was written, so opening it is the real
    // check.
    if (!csv.open(QIODevice::ReadOnly))
        abortTest("The office suite wrote no cells of " + path + ": " + QString::fromUtf8(suite.readAll()));
    const QString text = QString::fromUtf8(csv.readAll());
    QList<QStringList> rows(1, QStringList(1));
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Within quotes a doubled quote is one character, and commas and line breaks belong to the
        // cell: "a ""b"", c",2 becomes the cells a "b", c and 2.
        if (quoted && c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
            rows.last().last() += text[++i];
        else if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u',')
            rows.last().append(QString());
        else if (!quoted && c == u'\n')
            rows.append(QStringList(1));
        else if (quoted || c != u'\r')
            rows.last().last() += c;
    }
    // The last line break has already begun a row that holds nothing; an empty file also ends with
    // no rows this way.
    if (rows.last() == QStringList(1))
        rows.removeLast();
    return rows;
}

QMap<QString, ReadCell> readWorkbookCells(const QString& path)
{
    // A cell with a link but no value is kept, its type "NoneType" and its value empty. The key
    // "merged" cannot clash with an address, which is made of capitals and digits.
    static const char* const reader = R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {}
for row in sheet.iter_rows():
    for c in row:
        if c.value is None and c.hyperlink is None:
            continue
        cells[c.coordinate] = [type(c.value).__name__, '' if c.value is None else str(c.value), c.number_format,
                               c.hyperlink.target if c.hyperlink is not None and c.hyperlink.target else '']
cells['merged'] = ['ranges', ' '.join(sorted(str(r) for r in sheet.merged_cells.ranges)), '', '']
print(json.dumps(cells))
)";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", reader, path});
    if (!python.waitForFinished(60'000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        abortTest(QString("The workbook cannot be read: %1").arg(QString::fromUtf8(python.readAllStandardError())));
    QMap<QString, ReadCell> cells;
    const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    for (auto it = read.begin(); it != read.end(); ++it) {
        const QJsonArray cell = it.value().toArray();
        cells.insert(it.key(), {cell[0].toString(), cell[1].toString(), cell[2].toString(), cell[3].toString()});
    }
    return cells;
}

} // namespace quorvan::test
