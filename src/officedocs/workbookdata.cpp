/*
 * Reads the workbook part of an .xlsx package into XML trees and lookup tables, changes cells and
 * styles in those trees, and writes them back into the package. load() runs first: it finds the
 * first sheet through the workbook's relationships, then fills the shared strings, styles, merged
 * ranges and the map of rows that cell() depends on. Edits stay in the sheet and styles trees
 * until store() serializes them. The node handles kept in the tables point into those trees, so
 * the documents must live as long as the tables. Broken input ends in an exception through fail().
 */
#include "officedocs/workbookparts.h"

#include <QLocale>

namespace quorvan::officedocs {

namespace detail {

[[noreturn]] void fail(const QString& what)
{
    throw OfficeError(what.toStdString());
}

// Without a slash lastIndexOf() gives -1, so left(0) returns an empty folder: a part at the
// package's root needs no case of its own.
QString folderOf(const QString& part)
{
    return part.left(part.lastIndexOf(u'/') + 1);
}

// "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels".
QString relationsOf(const QString& part)
{
    return folderOf(part) + "_rels/" + part.mid(part.lastIndexOf(u'/') + 1) + ".rels";
}

QString resolve(const QString& fromPart, const QString& target)
{
    // A target that starts with a slash counts from the package's root, any other from the folder
    // of the part that names it. From "xl/worksheets/sheet1.xml", "../styles.xml" drops
    // "worksheets" and gives "xl/styles.xml". The result has no leading slash, the form in which
    // parts are looked up here.
    QStringList path = target.startsWith(u'/') ? QStringList() : folderOf(fromPart).split(u'/', Qt::SkipEmptyParts);
    for (const QString& piece : target.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == "..") {
            // A ".." at the root is ignored, so a target cannot climb out of the package.
            if (!path.isEmpty())
                path.removeLast();
        } else if (piece != ".") {
            path.append(piece);
        }
    }
    return path.join(u'/');
}

// With an id, the type is not looked at and may be null. With neither, qstrcmp() against null
// never gives 0, so nothing matches and the result is empty.
QString relatedPart(const Package& package, const QString& fromPart, const char* type, const QString& id)
{
    const QString rels = relationsOf(fromPart);
    if (!package.has(rels))
        return {};
    pugi::xml_document relations;
    parseXml(relations, package.part(rels), rels);
    for (const pugi::xml_node& relation : relations.document_element().children()) {
        if (localName(relation) != "Relationship")
            continue;
        const bool wanted = id.isEmpty() ? qstrcmp(relation.attribute("Type").value(), type) == 0
                                         : QString::fromUtf8(relation.attribute("Id").value()) == id;
        // An external target is an outside address, not a part of the package, so the search goes
        // on past it.
        if (wanted && QByteArray(relation.attribute("TargetMode").value()) != "External")
            return resolve(fromPart, QString::fromUtf8(relation.attribute("Target").value()));
    }
    return {};
}

// The type here is just the last segment, such as "hyperlink", appended to the address that ends
// the literal; relatedPart() takes the whole address instead. Both arguments go in unescaped, so
// they must already be valid inside an XML attribute.
QByteArray oneRelationship(const char* type, const char* target)
{
    return QByteArray(
               R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
               R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
               R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)")
         + type + "\" Target=\"" + target + "\"/></Relationships>";
}

QString stringItemText(const pugi::xml_node& item)
{
    QString text;
    for (const pugi::xml_node& child : item.children()) {
        const QLatin1StringView name = localName(child);
        if (name == "t")
            text += textOf(child);
        else if (name == "r")
            text += textOf(child.find_child([](const pugi::xml_node& n) { return localName(n) == "t"; }));
    }
    return readSpreadsheetText(text);
}

} // namespace detail

using namespace detail;

// Must run once on a Data whose package is already filled, before any other method is used. Only
// the styles and the shared strings may be missing; without a workbook part, a first sheet or its
// cell list it throws.
void Workbook::Data::load()
{
    if (!package.has(WorkbookPart))
        fail("O arquivo não é uma planilha: falta a parte " + WorkbookPart + ".");
    pugi::xml_document workbook;
    parseXml(workbook, package.part(WorkbookPart), WorkbookPart);
    // An XML boolean may be written either as "1" or as "true"; a missing attribute reads as empty
    // and leaves the 1900 system.
    const QByteArray dateSystem = child(workbook.document_element(), "workbookPr").attribute("date1904").value();
    date1904 = dateSystem == "1" || dateSystem == "true";
    // The first sheet is the first one that the workbook lists, whatever its part is called, which
    // is why its part is reached by relationship id and not by a name such as "sheet1.xml".
    const pugi::xml_node firstSheet = child(child(workbook.document_element(), "sheets"), "sheet");
    if (!firstSheet)
        fail("A planilha não tem nenhuma aba.");
    // The prefix bound to the relationships namespace is the file's own choice, so the id
    // attribute's name is built from the prefix found.
    const QByteArray relationPrefix = attributePrefixOf(firstSheet, RelationsNamespace);
    if (relationPrefix.isEmpty())
        fail(QString("O documento não está no formato esperado: seu XML não usa o espaço de nomes ")
             + RelationsNamespace + ".");
    sheetPart = relatedPart(package, WorkbookPart, nullptr,
                            QString::fromUtf8(firstSheet.attribute((relationPrefix + "id").constData()).value()));
    if (sheetPart.isEmpty() || !package.has(sheetPart))
        fail("A primeira aba da planilha não foi encontrada.");
    parseXml(sheet, package.part(sheetPart), sheetPart);
    // Kept for name(), so that rows and cells added later carry the same prefix as those of the
    // file and fall in the same namespace.
    prefix = prefixOf(sheet.document_element(), SheetNamespace);
    if (!sheetData())
        fail("A primeira aba da planilha não tem a lista das suas células.");

    const QString sharedPart = relatedPart(
        package, WorkbookPart, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings");
    if (!sharedPart.isEmpty() && package.has(sharedPart)) {
        parseXml(sharedDocument, package.part(sharedPart), sharedPart);
        for (const pugi::xml_node& item : sharedDocument.document_element().children()) {
            // Checked before the append: the 200,000th item is still taken and the next one
            // throws.
            if (localName(item) == "si" && sharedItems.size() == MaxSharedStrings)
                throw TooLarge(QString("A planilha tem mais de %1 textos, o limite de um modelo.")
                                   .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaxSharedStrings))
                                   .toStdString());
            if (localName(item) == "si") {
                // Both lists grow together, so a cell's index finds the text in one and its XML
                // node in the other. An item with no text must still take its place, or the
                // indexes after it would shift.
                sharedItems.append(item);
                sharedStrings.append(stringItemText(item));
            }
        }
    }

    // An empty stylesPart means that no styles tree is loaded. It is cleared also when the
    // relationship names a part that is absent, so that ensureStyles() builds a table instead of
    // trusting an empty tree.
    stylesPart = relatedPart(package, WorkbookPart, StylesType);
    if (!stylesPart.isEmpty() && package.has(stylesPart))
        parseXml(styles, package.part(stylesPart), stylesPart);
    else
        stylesPart.clear();

    for (const pugi::xml_node& range : child(sheet.document_element(), "mergeCells").children()) {
        // "B2:C4" gives the corners {2, 2} and {4, 3}. A reference without a colon splits into one
        // piece, which serves as both corners.
        const QStringList corners = QString::fromUtf8(range.attribute("ref").value()).split(u':');
        const std::optional<CellRef> from = parseCellRef(corners.value(0));
        const std::optional<CellRef> to = parseCellRef(corners.value(corners.size() - 1));
        if (localName(range) == "mergeCell" && from && to)
            merged.append({*from, *to});
    }
    numberRowsAndCells();
}

/// Rows and cells may leave out their addresses, which then follow the one before; each is given its own, so that
/// cells can be found and put in their place.
void Workbook::Data::numberRowsAndCells()
{
    int lastRow = 0;
    for (pugi::xml_node row : sheetData().children()) {
        if (localName(row) != "row")
            continue;
        // A row without a number takes the one after the last: after row 3 it becomes 4. Numbers
        // must rise strictly, so a repeated row is refused too; cell() relies on that order to
        // insert in the right place, and on one node per number in the map.
        const int number = row.attribute("r").as_int(lastRow + 1);
        if (number <= lastRow || number > MaxRow)
            fail("As linhas da planilha estão fora de ordem.");
        lastRow = number;
        if (!row.attribute("r"))
            row.append_attribute("r") = number;
        rows.insert(number, row);
        int lastColumn = 0;
        for (pugi::xml_node cell : row.children()) {
            if (localName(cell) != "c")
                continue;
            const pugi::xml_attribute address = cell.attribute("r");
            // An address left out means the column after the last cell: after C5 it is D5. A given
            // address must name this very row and a column further right, since cell() stops its
            // search at the first greater column.
            const std::optional<CellRef> ref =
                address ? parseCellRef(QString::fromUtf8(address.value())) : CellRef{number, lastColumn + 1};
            if (!ref || ref->row != number || ref->column <= lastColumn)
                fail("As células da planilha estão fora de ordem.");
            lastColumn = ref->column;
            if (!address)
                cell.append_attribute("r") = reference(*ref).toUtf8().constData();
        }
    }
}

// The cell's type decides where its text lies: "s" holds an index into the shared strings,
// "inlineStr" holds the text itself, and any other type gives its stored value as written, so a
// date comes out as its serial number and a formula as its last result.
QString Workbook::Data::cellText(const pugi::xml_node& cell) const
{
    const QByteArray type = cell.attribute("t").value();
    if (type == "s") {
        // A missing index reads as -1 and, like one past the end of the list, gives an empty text
        // rather than an error.
        const int index = child(cell, "v").text().as_int(-1);
        return index >= 0 && index < sharedStrings.size() ? sharedStrings[index] : QString();
    }
    if (type == "inlineStr")
        return stringItemText(child(cell, "is"));
    return textOf(child(cell, "v"));
}

// Finds a cell or, with create, makes it in its place. Without create a cell that does not exist
// comes back as a null node, which callers must expect; an address outside the sheet throws in
// both cases.
pugi::xml_node Workbook::Data::cell(CellRef ref, bool create)
{
    if (ref.row < 1 || ref.row > MaxRow || ref.column < 1 || ref.column > MaxColumn)
        fail(QString("Uma planilha não tem célula na linha %1, coluna %2.").arg(ref.row).arg(ref.column));
    pugi::xml_node row = rows.value(ref.row);
    if (!row) {
        if (!create)
            return {};
        pugi::xml_node data = sheetData();
        // upperBound() gives the first row with a greater number: with rows 1, 2 and 7, a new row
        // 5 goes before 7. Rows must stay in ascending order in the XML, and the map must learn of
        // the new one, or the next cell in it would create the row twice.
        const auto after = rows.upperBound(ref.row);
        row = after != rows.end() ? data.insert_child_before(name("row").constData(), *after)
                                  : data.append_child(name("row").constData());
        row.append_attribute("r") = ref.row;
        rows.insert(ref.row, row);
    }
    // The columns that a row says it spans are a hint, which a cell written beyond them would contradict.
    if (create)
        row.remove_attribute("spans");
    for (pugi::xml_node candidate : row.children()) {
        if (localName(candidate) != "c")
            continue;
        const int column = parseCellRef(QString::fromUtf8(candidate.attribute("r").value())).value_or(CellRef{}).column;
        if (column == ref.column)
            return candidate;
        // The first cell further right marks the gap where the missing one belongs: in a row with
        // A and D, C goes before D.
        if (column > ref.column) {
            if (!create)
                return {};
            pugi::xml_node made = row.insert_child_before(name("c").constData(), candidate);
            made.append_attribute("r") = reference(ref).toUtf8().constData();
            return made;
        }
    }
    if (!create)
        return {};
    // Reached when the row is empty or all its cells lie further left, so the end of the row is
    // the right place.
    pugi::xml_node made = row.append_child(name("c").constData());
    made.append_attribute("r") = reference(ref).toUtf8().constData();
    return made;
}

/// A shared formula is written whole in the first cell of its range alone, from which the others read it. Before that
/// cell takes another content, each other cell of the range is given the formula as it reads there. Any other cell of
/// the range that takes another content just leaves the group, which goes on sharing.
void Workbook::Data::stopSharing(const pugi::xml_node& cell)
{
    // Only the cell that holds the group's formula has both a range and a text; for any other
    // there is nothing to hand on.
    const pugi::xml_node formula = child(cell, "f");
    if (QByteArray(formula.attribute("t").value()) != "shared" || !formula.attribute("ref")
        || textOf(formula).isEmpty())
        return;
    // The cells of every group are found in one walk of the sheet, so that a table that writes over many groups'
    // first cells takes a time that grows with the sheet, not with its square.
    if (!sharingIndexed) {
        sharingIndexed = true;
        for (const pugi::xml_node& row : sheetData().children()) {
            for (const pugi::xml_node& other : row.children()) {
                const pugi::xml_node shared = child(other, "f");
                if (localName(other) == "c" && QByteArray(shared.attribute("t").value()) == "shared"
                    && !shared.attribute("ref"))
                    sharing[shared.attribute("si").value()].append(other);
            }
        }
    }
    const std::optional<CellRef> first = parseCellRef(QString::fromUtf8(cell.attribute("r").value()));
    const QStringList corners = QString::fromUtf8(formula.attribute("ref").value()).split(u':');
    const std::optional<CellRef> last = parseCellRef(corners.value(corners.size() - 1));
    // take() also removes the group, as its cells no longer share once this loop is done.
    const QList<pugi::xml_node> group = sharing.take(formula.attribute("si").value());
    if (!first || !last)
        return;
    const QString text = textOf(formula);
    for (const pugi::xml_node& other : group) {
        // The index holds cells, not their formulas, because a cell may have been overwritten
        // since the walk. Its formula is therefore looked up again, and one that no longer shares
        // is left alone.
        pugi::xml_node shared = child(other, "f");
        const CellRef at = parseCellRef(QString::fromUtf8(other.attribute("r").value())).value_or(CellRef{});
        // Still sharing, and in the range.
        if (QByteArray(shared.attribute("t").value()) != "shared" || at.row < first->row || at.row > last->row
            || at.column < first->column || at.column > last->column)
            continue;
        // Without its type and group number the element is an ordinary formula. If B2 shares
        // "A2*2" over B2:B10, then B5 lies 3 rows down and 0 columns across and gets "A5*2".
        shared.remove_attribute("t");
        shared.remove_attribute("si");
        setText(shared, movedFormula(text, at.row - first->row, at.column - first->column));
    }
}

// Does nothing once a styles part is known, so it can be called before each use of the styles. The
// new part takes three entries to be found: its content, a relationship from the workbook and a
// content type. The last two go into the package at once, the content when store() runs.
void Workbook::Data::ensureStyles()
{
    if (!stylesPart.isEmpty())
        return;
    // A workbook without styles gets the smallest table that spreadsheets accept, and is told where it lies.
    stylesPart = QStringLiteral("xl/styles.xml");
    parseXml(styles,
             R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
             R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
             R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
             R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
             R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
             R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
             R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
             R"(</styleSheet>)",
             stylesPart);

    const QString rels = relationsOf(WorkbookPart);
    pugi::xml_document relations;
    if (package.has(rels))
        parseXml(relations, package.part(rels), rels);
    else
        parseXml(relations, QByteArray("<Relationships xmlns=\"") + PackageRelationsNamespace + "\"/>", rels);
    pugi::xml_node relation = relations.document_element().append_child("Relationship");
    relation.append_attribute("Id") = "rIdQuorvanStyles";
    relation.append_attribute("Type") = StylesType;
    // Relative to the workbook's folder, so it resolves to "xl/styles.xml", while the content
    // types name the same part from the root, with a leading slash.
    relation.append_attribute("Target") = "styles.xml";
    package.setPart(rels, xmlBytes(relations));

    pugi::xml_document types;
    parseXml(types, package.part("[Content_Types].xml"), "[Content_Types].xml");
    pugi::xml_node override = types.document_element().append_child("Override");
    override.append_attribute("PartName") = "/xl/styles.xml";
    override.append_attribute("ContentType") = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
    package.setPart("[Content_Types].xml", xmlBytes(types));
}

// Returns the number of a format code, reusing an entry with exactly the same code and otherwise
// adding one.
int Workbook::Data::numberFormat(const QString& code)
{
    ensureStyles();
    // The styles part may use another prefix than the sheet's, so it is looked up here and not
    // taken from name().
    const QByteArray stylePrefix = prefixOf(styles.document_element(), SheetNamespace);
    pugi::xml_node formats = child(styles.document_element(), "numFmts");
    // The schema wants the number formats as the first element of the style sheet, hence
    // prepended.
    if (!formats)
        formats = styles.document_element().prepend_child((stylePrefix + "numFmts").constData());
    int free = 164; // The first number of the workbook's own formats.
    for (const pugi::xml_node& format : formats.children()) {
        if (QString::fromUtf8(format.attribute("formatCode").value()) == code)
            return format.attribute("numFmtId").as_int();
        // Ends one above the highest number in use and never below 164: with 164 and 170 taken,
        // the new format gets 171.
        free = std::max(free, format.attribute("numFmtId").as_int() + 1);
    }
    pugi::xml_node format = formats.append_child((stylePrefix + "numFmt").constData());
    format.append_attribute("numFmtId") = free;
    format.append_attribute("formatCode") = code.toUtf8().constData();
    formats.remove_attribute("count");
    formats.append_attribute("count") = int(std::distance(formats.children().begin(), formats.children().end()));
    return free;
}

// Gives a cell style that equals the base in all but its number format. Styles are known by their
// position, so new ones are only appended; inserting or removing one would restyle the cells that
// point past it. The result is remembered per pair, so that a long column adds one style and not
// one per cell.
int Workbook::Data::styleFor(int base, int numberFormat)
{
    if (const auto known = derivedStyles.constFind({base, numberFormat}); known != derivedStyles.cend())
        return *known;
    ensureStyles();
    pugi::xml_node cellStyles = child(styles.document_element(), "cellXfs");
    if (!cellStyles)
        fail("Os estilos da planilha não têm formatos de célula.");
    QList<pugi::xml_node> all;
    for (const pugi::xml_node& xf : cellStyles.children()) {
        if (localName(xf) == "xf")
            all.append(xf);
    }
    if (all.isEmpty())
        fail("Os estilos da planilha não têm formatos de célula.");
    // A base outside the list falls back to the first style. With 5 styles, numbered 0 to 4, the
    // copy becomes number 5 and the count 6.
    pugi::xml_node made = cellStyles.append_copy(all.value(base, all.first()));
    // append_attribute() adds an attribute even where one of that name exists, so the copied ones
    // go first, lest the element hold duplicates, which XML forbids.
    made.remove_attribute("numFmtId");
    made.remove_attribute("applyNumberFormat");
    made.append_attribute("numFmtId") = numberFormat;
    made.append_attribute("applyNumberFormat") = 1;
    cellStyles.remove_attribute("count");
    cellStyles.append_attribute("count") = int(all.size() + 1);
    derivedStyles.insert({base, numberFormat}, int(all.size()));
    return int(all.size());
}

// Brings the package up to date with the trees; it must run before the package is written out, or
// the edits are lost.
void Workbook::Data::store()
{
    pugi::xml_node root = sheet.document_element();
    root.remove_child(child(root, "dimension")); // Optional, and spreadsheets work it out again.
    package.setPart(sheetPart, xmlBytes(sheet));
    if (!stylesPart.isEmpty())
        package.setPart(stylesPart, xmlBytes(styles));
    if (formulaReplaced)
        dropCalculationChain();
}

/// The order in which formulas were last calculated names their cells; one that names a cell without a formula makes a
/// spreadsheet repair the file. It is optional, and made again at the next calculation.
void Workbook::Data::dropCalculationChain()
{
    constexpr const char* ChainType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain";
    const QString chain = relatedPart(package, WorkbookPart, ChainType);
    if (chain.isEmpty())
        return;
    package.removePart(chain);

    // The relationship and the content type must go with the part, since either one left behind
    // would name a part that no longer exists.
    const QString rels = relationsOf(WorkbookPart);
    pugi::xml_document relations;
    parseXml(relations, package.part(rels), rels);
    pugi::xml_node root = relations.document_element();
    while (pugi::xml_node relation = root.find_child_by_attribute("Type", ChainType))
        root.remove_child(relation);
    package.setPart(rels, xmlBytes(relations));

    pugi::xml_document types;
    parseXml(types, package.part("[Content_Types].xml"), "[Content_Types].xml");
    // Content types name parts from the root, "/xl/calcChain.xml", while part names here have no
    // leading slash.
    const QByteArray name = ('/' + chain).toUtf8();
    while (pugi::xml_node type = types.document_element().find_child_by_attribute("PartName", name.constData()))
        types.document_element().remove_child(type);
    package.setPart("[Content_Types].xml", xmlBytes(types));
}

} // namespace quorvan::officedocs
