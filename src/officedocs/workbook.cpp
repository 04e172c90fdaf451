/*
 * Reads, fills and writes a spreadsheet package. A workbook comes from bytes, a file or a minimal
 * package made here, and its state lives in Data: the package's parts, and the sheet as an XML
 * tree that is edited in place. Reading text, replacing text and setting cells all work on that
 * tree, so saving must first store it back into the package. writeTable builds on the public
 * methods to lay query rows out from a start cell, with links and merged cells taken into account.
 */
#include "officedocs/workbookparts.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace quorvan::officedocs {

using namespace detail;

Workbook::Workbook(std::unique_ptr<Data> data)
    : m_data(std::move(data))
{
}

// Defaulted here, where Data is a complete type: unique_ptr needs that to destroy what it holds.
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::fromBytes(const QByteArray& bytes)
{
    auto data = std::make_unique<Data>();
    data->package = Package::read(bytes);
    // The package has to be in place first, since load() takes no arguments and works on what Data
    // already holds.
    data->load();
    return Workbook(std::move(data));
}

Workbook Workbook::open(const QString& path)
{
    return fromBytes(readBytes(path));
}

// Makes a workbook with one empty sheet. The parts are put together by hand, written out and read
// back through fromBytes, so that a blank workbook gets its state in the same way as one opened
// from a file.
Workbook Workbook::blank(const QString& sheetName)
{
    // A sheet's name has at most 31 characters, none of []:*?/\.
    QString name = xmlSafe(sheetName).remove(QRegularExpression(R"([\[\]:*?/\\])")).left(31);
    // A name made only of forbidden characters or blanks, such as "[/]", has nothing left to show.
    // Forbidden characters go before the cut to 31, so they do not use up the length.
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Planilha1");

    Package package;
    package.setPart(
        "[Content_Types].xml",
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" )"
        R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
        R"(<Override PartName="/xl/worksheets/sheet1.xml" )"
        R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
        R"(</Types>)");
    package.setPart("_rels/.rels", oneRelationship("officeDocument", "xl/workbook.xml"));
    pugi::xml_document workbook;
    parseXml(workbook,
             R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
             R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
             R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
             R"(<sheets><sheet sheetId="1" r:id="rId1"/></sheets></workbook>)",
             WorkbookPart);
    // Set as an attribute of the tree, not pasted into the XML text above, so that "&", "<" and
    // quotes in the name are escaped when the part is written.
    workbook.document_element().child("sheets").child("sheet").prepend_attribute("name") = name.toUtf8().constData();
    package.setPart(WorkbookPart, xmlBytes(workbook));
    package.setPart("xl/_rels/workbook.xml.rels", oneRelationship("worksheet", "worksheets/sheet1.xml"));
    package.setPart("xl/worksheets/sheet1.xml",
                    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                    R"(<sheetData/></worksheet>)");
    Workbook made = fromBytes(package.write());
    made.m_data->ensureStyles();
    return made;
}

// Gives the sheet as text, with one line per row and tabs between cells. Rows and cells that the
// file leaves out are filled in as empty, so that a line's index is its row number less one and a
// field's index its column number less one, as long as the rows and cells are numbered in
// ascending order.
QString Workbook::plainText() const
{
    QStringList lines;
    for (const pugi::xml_node& row : m_data->sheetData().children()) {
        throwIfStopped();
        const int number = row.attribute("r").as_int();
        if (localName(row) != "row" || number > ScannedRows)
            continue;
        // With one line so far and a row numbered 3, one empty line is added and the row becomes
        // the third. A row without a number reads as 0, adds no filling and simply follows the
        // last line.
        while (lines.size() < number - 1)
            lines.append(QString());
        QStringList cells;
        for (const pugi::xml_node& cell : row.children()) {
            const int column = parseCellRef(QString::fromUtf8(cell.attribute("r").value())).value_or(CellRef{}).column;
            if (localName(cell) != "c" || column < 1 || column > ScannedColumns)
                continue;
            // After A alone, a cell in column D first gets two empty fields for B and C, so that
            // it lands in the fourth.
            while (cells.size() < column - 1)
                cells.append(QString());
            cells.append(m_data->cellText(cell));
        }
        lines.append(cells.join(u'\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Replaces text in two passes: the first finds the matches and makes each new text, the second
// rewrites the cells. The nodes kept in between stay valid because the first pass leaves the tree
// alone and the second changes only what is inside each cell.
QList<int> Workbook::replaceEach(const QList<Replacement>& replacements)
{
    QList<int> counts(replacements.size(), 0);
    const MatchFinder finder(replacements);
    // Every new text is made before any cell changes, so that one that does not fit changes nothing.
    QList<std::pair<pugi::xml_node, QString>> changes;
    Growth growth;
    for (const pugi::xml_node& row : m_data->sheetData().children()) {
        throwIfStopped();
        for (pugi::xml_node cell : row.children()) {
            const QByteArray type = cell.attribute("t").value();
            // Only shared and inline strings are searched. Numbers, dates and booleans are left
            // alone, and so is a cell with a formula, whose text is a result and not something
            // typed in.
            if (localName(cell) != "c" || Data::child(cell, "f") || (type != "s" && type != "inlineStr"))
                continue;
            const QString text = m_data->cellText(cell);
            const QList<Match> matches = finder(text);
            if (matches.isEmpty())
                continue;
            const QString tooLong =
                QString("O texto da célula %1, preenchido, seria maior do que cabe em uma célula (%2 caracteres).")
                    .arg(QString::fromUtf8(cell.attribute("r").value()))
                    .arg(cellLimit());
            // Counts the net change: a replacement of 10 characters for a match of 4 adds 6, and a
            // shorter one takes away.
            for (const Match& match : matches)
                growth.add(replacements[match.replacement].with.size() - match.length);
            // cellContent is given the message for a text over the limit. It runs in this pass,
            // while every cell still has its old content.
            changes.append({cell, cellContent(applyMatches(text, matches, replacements, counts), tooLong)});
        }
    }

    for (auto& [cell, changed] : changes) {
        const QByteArray type = cell.attribute("t").value();
        // A shared string may stand in other cells and sheets too: the changed cell gets a string of its own,
        // in the formatting of the first run of a rich one.
        pugi::xml_node item =
            type == "s" ? m_data->sharedItems.value(Data::child(cell, "v").text().as_int(-1)) : Data::child(cell, "is");
        // Both nodes are null for a plain string, or when the shared index is missing and reads as
        // -1. pugixml lets null nodes be queried, so no check is needed before the test below.
        pugi::xml_node firstRun = Data::child(item, "r");
        pugi::xml_document keep;
        // Copied into a document of its own because an inline string's properties sit inside the
        // cell, and the next loop removes them with the rest of its content.
        pugi::xml_node runProperties = keep.append_copy(Data::child(firstRun, "rPr"));
        while (pugi::xml_node content = cell.first_child())
            cell.remove_child(content);
        cell.remove_attribute("t");
        cell.append_attribute("t") = "inlineStr";
        pugi::xml_node inlineString = cell.append_child(m_data->name("is").constData());
        pugi::xml_node holder = inlineString;
        // Run properties can stand only inside a run, so formatted text needs an "r" element
        // around its "t". Without properties, the "t" goes straight into the "is".
        if (firstRun && runProperties) {
            holder = inlineString.append_child(m_data->name("r").constData());
            pugi::xml_node properties = holder.append_copy(runProperties);
            properties.set_name(m_data->name("rPr").constData());
        }
        pugi::xml_node t = holder.append_child(m_data->name("t").constData());
        t.append_attribute("xml:space") = "preserve";
        setText(t, changed);
    }
    return counts;
}

// Writes one typed value over whatever the cell held. A binary value leaves the cell untouched,
// while a null empties it and keeps its style.
void Workbook::setCell(CellRef ref, const db::Value& value, NumberStyle style)
{
    if (value.type() == db::Type::Binary)
        return;
    // Checked before the cell is touched, so that a refused text leaves it as it was.
    const QString text = value.type() == db::Type::Text
                           ? cellContent(value.toString(), QString("O texto da célula %1 é maior do que cabe em uma "
                                                                   "célula (%2 caracteres).")
                                                               .arg(reference(ref))
                                                               .arg(cellLimit()))
                           : QString();
    pugi::xml_node cell = m_data->cell(ref, true);
    // Has to be looked at before the loop below removes the formula. Once set, the flag stays set
    // for later cells.
    m_data->formulaReplaced = m_data->formulaReplaced || Data::child(cell, "f");
    m_data->stopSharing(cell);
    while (pugi::xml_node content = cell.first_child())
        cell.remove_child(content);
    cell.remove_attribute("t");
    // Without a "t" attribute, a cell's "v" is read as a number. That is why the old "t" is
    // removed above, and why only the boolean case adds one before calling this.
    const auto setValue = [&](const QString& text) {
        cell.append_child(m_data->name("v").constData()).text().set(text.toUtf8().constData());
    };
    // The new style is derived from the one that the cell already has, or from style 0, so the old
    // index must be read before the attribute is removed.
    const auto setStyle = [&](const QString& code) {
        const int base = cell.attribute("s").as_int(0);
        cell.remove_attribute("s");
        cell.append_attribute("s") = m_data->styleFor(base, m_data->numberFormat(code));
    };

    switch (value.type()) {
    case db::Type::Null:
        break;
    case db::Type::Boolean:
        cell.append_attribute("t") = "b";
        setValue(value.toBool() ? "1" : "0");
        break;
    case db::Type::Integer:
        setValue(QString::number(value.toInt64()));
        break;
    case db::Type::Decimal:
        // The decimal's own digits are written, with no detour through a double. Only decimals
        // heed the currency style; an integer keeps the cell's format.
        setValue(value.toDecimal().toString());
        // The second section is for negative numbers and puts the sign before the symbol: -1234.5
        // shows as -R$ 1.234,50 under Brazilian settings. The comma and point in the code itself
        // are the same for all locales.
        if (style == NumberStyle::Currency)
            setStyle(QStringLiteral("\"R$ \"#,##0.00;\\-\"R$ \"#,##0.00"));
        break;
    case db::Type::Date:
        // A date is stored as a count of days, and its starting point depends on whether the
        // workbook uses the 1904 date system. Without the date format set next, the cell would
        // show the bare number.
        setValue(serialOf(value.toDate(), {}, m_data->date1904));
        setStyle(QStringLiteral("dd/mm/yyyy"));
        break;
    case db::Type::DateTime:
        setValue(serialOf(value.toDate(), value.toTime(), m_data->date1904));
        setStyle(QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        break;
    case db::Type::Time:
        // A time is a fraction of a day: 06:00 is 21,600,000 ms of 86,400,000, thus 0.25.
        // Seventeen digits are enough to read the same double back.
        setValue(QString::number(value.toTime().msecsSinceStartOfDay() / 86'400'000.0, 'g', 17));
        setStyle(QStringLiteral("hh:mm:ss"));
        break;
    default: {
        cell.append_attribute("t") = "inlineStr";
        pugi::xml_node t =
            cell.append_child(m_data->name("is").constData()).append_child(m_data->name("t").constData());
        t.append_attribute("xml:space") = "preserve";
        setText(t, text);
    }
    }
}

// True for every cell of a merged range, not just its first. Both corners count as inside: for
// B2:C3, C3 is merged and D3 is not.
bool Workbook::isMerged(CellRef cell) const
{
    return std::any_of(m_data->merged.begin(), m_data->merged.end(), [&](const auto& range) {
        return cell.row >= range.first.row && cell.row <= range.second.row && cell.column >= range.first.column
            && cell.column <= range.second.column;
    });
}

// A link has two halves joined by an id: a relationship with the address, put into the package at
// once, and an element in the sheet's tree, which reaches the package when the workbook is stored.
void Workbook::addHyperlink(CellRef cell, const QString& address)
{
    Data& data = *m_data;
    const QString rels = relationsOf(data.sheetPart);
    pugi::xml_document relations;
    if (data.package.has(rels))
        parseXml(relations, data.package.part(rels), rels);
    else
        parseXml(relations, QByteArray("<Relationships xmlns=\"") + PackageRelationsNamespace + "\"/>", rels);
    QSet<QString> ids;
    for (const pugi::xml_node& relation : relations.document_element().children())
        ids.insert(QString::fromUtf8(relation.attribute("Id").value()));
    QString id;
    // The empty id makes the loop run at least once. If rIdLink1 is already taken, the next round
    // gives rIdLink2.
    for (int n = 1; id.isEmpty() || ids.contains(id); ++n)
        id = "rIdLink" + QString::number(n);
    pugi::xml_node relation = relations.document_element().append_child("Relationship");
    relation.append_attribute("Id") = id.toUtf8().constData();
    relation.append_attribute("Type") = HyperlinkType;
    relation.append_attribute("Target") = xmlSafe(address).toUtf8().constData();
    // Marks the target as an address outside the package; otherwise it would be looked up as a
    // part of it.
    relation.append_attribute("TargetMode") = "External";
    data.package.setPart(rels, xmlBytes(relations));

    pugi::xml_node root = data.sheet.document_element();
    pugi::xml_node links = Data::child(root, "hyperlinks");
    if (!links) {
        // The elements of a sheet come in a fixed order, in which the links stand before these.
        static const QSet<QLatin1StringView> After = {
            QLatin1StringView("printOptions"),     QLatin1StringView("pageMargins"),
            QLatin1StringView("pageSetup"),        QLatin1StringView("headerFooter"),
            QLatin1StringView("rowBreaks"),        QLatin1StringView("colBreaks"),
            QLatin1StringView("customProperties"), QLatin1StringView("cellWatches"),
            QLatin1StringView("ignoredErrors"),    QLatin1StringView("smartTags"),
            QLatin1StringView("drawing"),          QLatin1StringView("legacyDrawing"),
            QLatin1StringView("legacyDrawingHF"),  QLatin1StringView("drawingHF"),
            QLatin1StringView("picture"),          QLatin1StringView("oleObjects"),
            QLatin1StringView("controls"),         QLatin1StringView("webPublishItems"),
            QLatin1StringView("tableParts"),       QLatin1StringView("extLst")};
        // The first such element in the sheet marks the place. If there is none, the links go at
        // the end.
        pugi::xml_node before = root.find_child([](const pugi::xml_node& n) { return After.contains(localName(n)); });
        links = before ? root.insert_child_before(data.name("hyperlinks").constData(), before)
                       : root.append_child(data.name("hyperlinks").constData());
    }
    const QByteArray target = reference(cell).toUtf8();
    // A cell keeps a single link, so an earlier one with the same ref is dropped. The next sibling
    // is fetched first, because removing a node frees it.
    for (pugi::xml_node link = links.first_child(); link;) {
        pugi::xml_node next = link.next_sibling();
        if (qstrcmp(link.attribute("ref").value(), target.constData()) == 0)
            links.remove_child(link);
        link = next;
    }
    pugi::xml_node link = links.append_child(data.name("hyperlink").constData());
    link.append_attribute("ref") = target.constData();
    // The relationships' namespace as the link finds it, or declared on the link itself, which nothing else reads
    // by its prefix.
    QByteArray relationPrefix = attributePrefixOf(link, RelationsNamespace);
    if (relationPrefix.isEmpty()) {
        relationPrefix = "r:";
        link.append_attribute("xmlns:r") = RelationsNamespace;
    }
    // The prefix already ends in its colon, so "r:" gives "r:id".
    link.append_attribute((relationPrefix + "id").constData()) = id.toUtf8().constData();
}

void Workbook::save(const QString& path, platform::Durability durability) const
{
    // Edits to the sheet live in its tree until this call; without it, the package would be
    // written with the old sheet.
    m_data->store();
    m_data->package.writeFile(path, durability);
}

QByteArray Workbook::toBytes() const
{
    m_data->store();
    return m_data->package.write();
}

// Writes the rows from the start cell on, each column taking its turn from left to right. The link
// columns are resolved first, so that a missing partner is reported before any cell changes. A
// failure in a later row leaves the earlier rows written.
void writeTable(Workbook& workbook, const db::Rows& rows, const QString& startCell, bool titles)
{
    const std::optional<CellRef> start = parseCellRef(startCell);
    if (!start)
        fail("A célula inicial do modelo, \"" + startCell + "\", não é uma célula de planilha.");

    // For each column, what its turn writes: its own cell, the partner's text with a link, or nothing.
    const QList<db::Column>& columns = rows.columns();
    const QString linkPrefix = QStringLiteral("BLOBFILE_");
    // With the columns NOME and BLOBFILE_NOME, shown becomes 0, 0 and silent becomes true, false:
    // NOME's turn writes nothing, and the link column's turn writes NOME's text with the link.
    QList<int> shown(columns.size());
    for (int k = 0; k < columns.size(); ++k) {
        const QString& name = columns[k].name;
        shown[k] = k;
        if (name.contains(linkPrefix, Qt::CaseInsensitive)) {
            const QString partner = QString(name).remove(linkPrefix, Qt::CaseInsensitive);
            shown[k] = rows.indexOf(partner);
            // A partner that is not found comes back negative and could not be used as an index
            // below.
            if (shown[k] < 0 || shown[k] == k)
                fail("A coluna " + name + " é um link para a coluna " + partner + ", que os dados não têm.");
        }
    }
    // Filled in a pass of its own, so that a link column may stand before or after its partner.
    QList<bool> silent(columns.size(), false);
    for (int k = 0; k < columns.size(); ++k) {
        if (shown[k] != k)
            silent[shown[k]] = true;
    }

    const auto checkFits = [](CellRef cell) {
        if (cell.row > MaxRow || cell.column > MaxColumn)
            throw TooLarge(
                QString("A tabela passa da última linha (%1) ou da última coluna (%2) de uma planilha.")
                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaxRow), columnName(MaxColumn))
                    .toStdString());
    };

    int line = start->row;
    // Writes one line and moves to the next. The cursor is kept apart from the column index
    // because merged cells make the two drift apart.
    const auto writeLine = [&](const std::function<void(int column, CellRef cell)>& write) {
        workbook.throwIfStopped();
        int cursor = start->column;
        for (int k = 0; k < columns.size(); ++k) {
            const CellRef cell{line, cursor};
            if (!silent[k]) {
                checkFits(cell);
                write(k, cell);
            }
            // With B2:C2 merged, the value after B2 goes to D2, since C2 is hidden under the
            // merge. A silent column moves the cursor too, so its place stays free.
            cursor += workbook.isMerged(cell) ? 2 : 1;
        }
        ++line;
    };

    // The title row numbers its cells from column A, whatever the start cell's column and its merges; each title
    // stands in its column's own number, and a link column has none.
    if (titles) {
        workbook.throwIfStopped();
        for (int k = 0; k < columns.size(); ++k) {
            const CellRef cell{line, k + 1};
            if (columns[k].name.contains(linkPrefix, Qt::CaseInsensitive))
                continue;
            checkFits(cell);
            workbook.setCell(cell, columns[k].name);
        }
        ++line;
    }
    for (const db::Row& row : rows) {
        writeLine([&](int k, CellRef cell) {
            // The value, its currency format and the name in an error all come from the partner;
            // only the address comes from the link column itself.
            const int source = shown[k];
            try {
                workbook.setCell(cell, row[source],
                                 isCurrencyColumn(columns[source]) ? NumberStyle::Currency : NumberStyle::Plain);
            } catch (const CellTooLong&) {
                // The error from setCell names a cell; this one names the column of the data
                // instead.
                throw CellTooLong(tooLongForACell(columns[source].name));
            }
            // A row without an address still gets the partner's text, just without a link.
            if (source != k && !row[k].isNull())
                workbook.addHyperlink(cell, row[k].toString());
        });
    }
}

} // namespace quorvan::officedocs
