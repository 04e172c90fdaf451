/*
 * Builds minimal Word and Excel files by assembling their XML parts as byte arrays and packing
 * them into a zip archive with libzip. Both writers follow one path: they turn the caller's texts
 * into escaped XML, wrap it in fixed package parts, and hand the named parts to one zip helper.
 * The parts refer to each other by path and by relationship id, so a renamed part must change in
 * the content types and in the relationships as well. An archive that cannot be written ends in
 * abortTest().
 */
#include "support/officefiles.h"

#include "support/gui.h"

#include <QDir>

#include <zip.h>

namespace quorvan::test {

namespace {

// HTML escaping serves here because it yields only &lt;, &gt;, &amp; and &quot;, which XML also
// predefines: "a<b" becomes "a&lt;b".
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Replaces whatever the path held. The parts are added in list order, and libzip writes the file
// only in zip_close(), so a full disk or a bad folder may show up only there.
void writeZip(const QString& path, const QList<std::pair<const char*, QByteArray>>& parts)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        abortTest("Cannot write " + path);
    for (const auto& [name, bytes] : parts) {
        // The last argument, 0, leaves the bytes in the caller's ownership. The source itself
        // passes to the archive once zip_file_add() succeeds.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0)
            abortTest("Cannot write " + path);
    }
    // The buffers must live until the archive is closed.
    if (zip_close(archive) != 0)
        abortTest("Cannot write " + path);
}

// Left open on purpose: each writer appends its Override entries and the closing </Types>. A part
// without an Override falls back to the Default of its extension.
const QByteArray contentTypesStart = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
)";

} // namespace

void writeDocx(const QString& path, const QStringList& paragraphs)
{
    QByteArray body;
    // "ab¦cd" gives one paragraph with the runs "ab" and "cd". An empty text still gives a
    // paragraph, with one empty run, because split() returns one empty piece.
    for (const QString& paragraph : paragraphs) {
        body += "<w:p>";
        // Without xml:space="preserve", a reader may drop the blanks at a run's edges, so "um
        // ¦dois" could be read back as "umdois".
        for (const QString& run : paragraph.split(u'¦'))
            body += "<w:r><w:t xml:space=\"preserve\">" + escaped(run).toUtf8() + "</w:t></w:r>";
        body += "</w:p>";
    }
    // _rels/.rels leads a reader to word/document.xml, and the Override gives that same path its
    // type, there with a leading slash.
    writeZip(
        path,
        {{"[Content_Types].xml",
          contentTypesStart
              + R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>)"},
         {"_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>)"},
         {"word/document.xml",
          R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
              + body + "<w:sectPr/></w:body></w:document>"}});
}

void writeXlsx(const QString& path, const QList<QStringList>& rows)
{
    // Position in this list is the index by which a cell refers to its text. Repeated texts are
    // not merged, so each filled cell has an entry of its own.
    QStringList strings;
    QByteArray sheet;
    for (int r = 0; r < rows.size(); ++r) {
        sheet += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (int c = 0; c < rows[r].size(); ++c) {
            // An empty text writes no cell but still uses up its column: {"a", "", "b"} gives A1
            // and C1. A row of empty texts remains as an empty row element.
            if (rows[r][c].isEmpty())
                continue;
            // Indices count from 0 and sheet rows from 1, so r = 1 and c = 2 give "C2". The column
            // is a single letter, which covers c from 0 to 25.
            const QByteArray cell = QByteArray(1, char('A' + c)) + QByteArray::number(r + 1);
            // The size is read before the text is appended, so it equals the index that the text
            // is about to get: the first cell says 0, the second 1.
            sheet += "<c r=\"" + cell + "\" t=\"s\"><v>" + QByteArray::number(strings.size()) + "</v></c>";
            strings << rows[r][c];
        }
        sheet += "</row>";
    }
    // Must keep the order of the list, since the cells already hold positions in it.
    QByteArray shared;
    for (const QString& text : strings)
        shared += "<si><t xml:space=\"preserve\">" + escaped(text).toUtf8() + "</t></si>";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The sheet's r:id="rId1" is resolved through xl/_rels/workbook.xml.rels, whose targets are
    // relative to xl/. The shared strings need no mention in the workbook; their relationship type
    // is enough to find them.
    writeZip(
        path,
        {{"[Content_Types].xml",
          contentTypesStart
              + R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
</Types>)"},
         {"_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)"},
         {"xl/workbook.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><workbook xmlns=\"" + main
                                 + "\" xmlns:r=\"" + relations
                                 + "\"><sheets><sheet name=\"Planilha1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                                   "</workbook>"},
         {"xl/_rels/workbook.xml.rels", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>)"},
         {"xl/worksheets/sheet1.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet "
                                      "xmlns=\""
                                          + main + "\"><sheetData>" + sheet + "</sheetData></worksheet>"},
         {"xl/sharedStrings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><sst xmlns=\"" + main
                                      + "\">" + shared + "</sst>"}});
}

} // namespace quorvan::test
