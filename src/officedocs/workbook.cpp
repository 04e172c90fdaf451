#include "officedocs/workbook.h"

#include "officedocs/matching.h"
#include "officedocs/package.h"
#include "shared/text.h"

#include <QFile>
#include <QLocale>
#include <QMap>

namespace quorvan::officedocs {

using namespace detail;

namespace {

constexpr const char* SheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* RelationsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* PackageRelationsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* HyperlinkType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
constexpr const char* StylesType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";

constexpr int MaxRow = 1'048'576;
constexpr int MaxColumn = 16'384;
// What the text copy of a sheet covers: A1 to Z999.
constexpr int ScannedRows = 999;
constexpr int ScannedColumns = 26;

// A model's texts are a few hundred; more than this is a file made to exhaust the memory.
constexpr qsizetype MaxSharedStrings = 200'000;

const QString WorkbookPart = QStringLiteral("xl/workbook.xml");

[[noreturn]] void fail(const QString& what)
{
    throw OfficeError(what.toStdString());
}

QString columnName(int column)
{
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

QString reference(CellRef cell)
{
    return columnName(cell.column) + QString::number(cell.row);
}

/// The folder of a part, with its slash: "xl/" for "xl/workbook.xml".
QString folderOf(const QString& part)
{
    return part.left(part.lastIndexOf(u'/') + 1);
}

QString relationsOf(const QString& part)
{
    return folderOf(part) + "_rels/" + part.mid(part.lastIndexOf(u'/') + 1) + ".rels";
}

/// A relationship's target as a part name.
QString resolve(const QString& fromPart, const QString& target)
{
    QStringList path = target.startsWith(u'/') ? QStringList() : folderOf(fromPart).split(u'/', Qt::SkipEmptyParts);
    for (const QString& piece : target.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == "..") {
            if (!path.isEmpty())
                path.removeLast();
        } else if (piece != ".") {
            path.append(piece);
        }
    }
    return path.join(u'/');
}

/// A text of a string item: its own text or that of its runs, without the phonetic guides.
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

QString serialOf(QDate date, QTime time)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    if (!time.isValid() || time.msecsSinceStartOfDay() == 0)
        return QString::number(days);
    return QString::number(double(days) + time.msecsSinceStartOfDay() / 86'400'000.0, 'g', 17);
}

/// The limit as the user reads it.
QString cellLimit()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaxCellText);
}

/// As a cell holds it, its line breaks as a spreadsheet writes them, and with the escapes of the sheet's XML. Throws
/// CellTooLong with the message for a text that does not fit.
QString cellContent(const QString& text, const QString& tooLong)
{
    const QString content = spreadsheetText(quebrasLf(text));
    if (content.size() > MaxCellText)
        throw CellTooLong(tooLong);
    return content;
}

QByteArray oneRelationship(const char* type, const char* target)
{
    return QByteArray(
               R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
               R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
               R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)")
         + type + "\" Target=\"" + target + "\"/></Relationships>";
}

} // namespace

std::optional<CellRef> parseCellRef(const QString& address)
{
    const QString text = address.trimmed().toUpper().remove(u'$');
    qsizetype i = 0;
    qint64 column = 0;
    for (; i < text.size() && text[i] >= u'A' && text[i] <= u'Z' && column <= MaxColumn; ++i)
        column = column * 26 + (text[i].unicode() - u'A' + 1);
    const qsizetype letters = i;
    qint64 row = 0;
    for (; i < text.size() && text[i].isDigit() && text[i] <= u'9' && row <= MaxRow; ++i)
        row = row * 10 + (text[i].unicode() - u'0');
    if (letters == 0 || i == letters || i != text.size() || text[letters] == u'0' || column > MaxColumn || row < 1
        || row > MaxRow)
        return std::nullopt;
    return CellRef{int(row), int(column)};
}

bool fitsInCell(const QString& cellText)
{
    return cellText.size() <= MaxCellText && spreadsheetText(cellText).size() <= MaxCellText;
}

QString tooLongForACell(const QString& column)
{
    return QString("A coluna \"%1\" tem um texto maior do que cabe em uma célula (%2 caracteres).")
        .arg(column)
        .arg(cellLimit());
}

QString spreadsheetText(const QString& text)
{
    static const QRegularExpression escape("_x[0-9A-Fa-f]{4}_");
    const QString whole = db::withoutLoneSurrogates(text);
    QString escaped;
    escaped.reserve(whole.size());
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const char16_t c = whole[i].unicode();
        if (c == u'_'
            && escape.match(whole, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                   .hasMatch())
            escaped += u"_x005F";
        const bool allowed = c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c <= 0xFFFD);
        if (allowed)
            escaped += whole[i];
        else
            escaped += QString("_x%1_").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
    }
    return escaped;
}

QString readSpreadsheetText(const QString& text)
{
    static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
    QString read;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        read += QStringView(text).mid(from, match.capturedStart() - from);
        read += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    read += QStringView(text).mid(from);
    return read;
}

bool isCurrencyColumn(const db::Column& column)
{
    return column.type == db::Type::Decimal && (column.scale == 2 || (column.scale == 4 && column.size >= 19));
}

struct Workbook::Data {
    Package package;
    QString sheetPart;
    QString stylesPart;
    pugi::xml_document sheet;
    pugi::xml_document styles;
    QStringList sharedStrings;
    QList<pugi::xml_node> sharedItems;
    pugi::xml_document sharedDocument;
    QList<std::pair<CellRef, CellRef>> merged;
    QMap<int, pugi::xml_node> rows; ///< The sheet's rows by number.
    bool formulaReplaced = false;
    QMap<std::pair<int, int>, int> derivedStyles; ///< (cell style, number format) -> cell style
    QByteArray prefix;                            ///< Of the sheet's namespace in the sheet's part.

    QByteArray name(const char* local) const { return prefix + local; }
    pugi::xml_node sheetData() const { return child(sheet.document_element(), "sheetData"); }

    static pugi::xml_node child(const pugi::xml_node& parent, const char* local)
    {
        return parent.find_child([&](const pugi::xml_node& n) { return localName(n) == QLatin1StringView(local); });
    }

    void load();
    void numberRowsAndCells();
    QString cellText(const pugi::xml_node& cell) const;
    pugi::xml_node cell(CellRef ref, bool create);
    int styleFor(int base, int numberFormat);
    int numberFormat(const QString& code);
    void ensureStyles();
    void store();
    void dropCalculationChain();
};

namespace {

/// The target of the workbook's first relationship of that type, as a part name; empty when there is none.
QString relatedPart(const Package& package, const QString& fromPart, const char* type, const QString& id = {})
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
        if (wanted && QByteArray(relation.attribute("TargetMode").value()) != "External")
            return resolve(fromPart, QString::fromUtf8(relation.attribute("Target").value()));
    }
    return {};
}

} // namespace

void Workbook::Data::load()
{
    if (!package.has(WorkbookPart))
        fail("The file is no workbook: it has no " + WorkbookPart);
    pugi::xml_document workbook;
    parseXml(workbook, package.part(WorkbookPart), WorkbookPart);
    const pugi::xml_node firstSheet = child(child(workbook.document_element(), "sheets"), "sheet");
    if (!firstSheet)
        fail("The workbook has no sheet");
    const QByteArray relationPrefix = attributePrefixOf(firstSheet, RelationsNamespace);
    if (relationPrefix.isEmpty())
        fail(QString("The document's XML does not use the namespace ") + RelationsNamespace);
    sheetPart = relatedPart(package, WorkbookPart, nullptr,
                            QString::fromUtf8(firstSheet.attribute((relationPrefix + "id").constData()).value()));
    if (sheetPart.isEmpty() || !package.has(sheetPart))
        fail("The workbook's first sheet cannot be found");
    parseXml(sheet, package.part(sheetPart), sheetPart);
    prefix = prefixOf(sheet.document_element(), SheetNamespace);
    if (!sheetData())
        fail("The workbook's first sheet has no cells");

    const QString sharedPart = relatedPart(
        package, WorkbookPart, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings");
    if (!sharedPart.isEmpty() && package.has(sharedPart)) {
        parseXml(sharedDocument, package.part(sharedPart), sharedPart);
        for (const pugi::xml_node& item : sharedDocument.document_element().children()) {
            if (localName(item) == "si" && sharedItems.size() == MaxSharedStrings)
                throw TooLarge(QString("A planilha tem mais de %1 textos, o limite de um modelo.")
                                   .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaxSharedStrings))
                                   .toStdString());
            if (localName(item) == "si") {
                sharedItems.append(item);
                sharedStrings.append(stringItemText(item));
            }
        }
    }

    stylesPart = relatedPart(package, WorkbookPart, StylesType);
    if (!stylesPart.isEmpty() && package.has(stylesPart))
        parseXml(styles, package.part(stylesPart), stylesPart);
    else
        stylesPart.clear();

    for (const pugi::xml_node& range : child(sheet.document_element(), "mergeCells").children()) {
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
        const int number = row.attribute("r").as_int(lastRow + 1);
        if (number <= lastRow || number > MaxRow)
            fail("The workbook's rows are out of order");
        lastRow = number;
        if (!row.attribute("r"))
            row.append_attribute("r") = number;
        rows.insert(number, row);
        int lastColumn = 0;
        for (pugi::xml_node cell : row.children()) {
            if (localName(cell) != "c")
                continue;
            const pugi::xml_attribute address = cell.attribute("r");
            const std::optional<CellRef> ref =
                address ? parseCellRef(QString::fromUtf8(address.value())) : CellRef{number, lastColumn + 1};
            if (!ref || ref->row != number || ref->column <= lastColumn)
                fail("The workbook's cells are out of order");
            lastColumn = ref->column;
            if (!address)
                cell.append_attribute("r") = reference(*ref).toUtf8().constData();
        }
    }
}

QString Workbook::Data::cellText(const pugi::xml_node& cell) const
{
    const QByteArray type = cell.attribute("t").value();
    if (type == "s") {
        const int index = child(cell, "v").text().as_int(-1);
        return index >= 0 && index < sharedStrings.size() ? sharedStrings[index] : QString();
    }
    if (type == "inlineStr")
        return stringItemText(child(cell, "is"));
    return textOf(child(cell, "v"));
}

pugi::xml_node Workbook::Data::cell(CellRef ref, bool create)
{
    if (ref.row < 1 || ref.row > MaxRow || ref.column < 1 || ref.column > MaxColumn)
        fail("No cell of a sheet: " + QString::number(ref.row) + ", " + QString::number(ref.column));
    pugi::xml_node row = rows.value(ref.row);
    if (!row) {
        if (!create)
            return {};
        pugi::xml_node data = sheetData();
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
    pugi::xml_node made = row.append_child(name("c").constData());
    made.append_attribute("r") = reference(ref).toUtf8().constData();
    return made;
}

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
    relation.append_attribute("Target") = "styles.xml";
    package.setPart(rels, xmlBytes(relations));

    pugi::xml_document types;
    parseXml(types, package.part("[Content_Types].xml"), "[Content_Types].xml");
    pugi::xml_node override = types.document_element().append_child("Override");
    override.append_attribute("PartName") = "/xl/styles.xml";
    override.append_attribute("ContentType") = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
    package.setPart("[Content_Types].xml", xmlBytes(types));
}

int Workbook::Data::numberFormat(const QString& code)
{
    ensureStyles();
    const QByteArray stylePrefix = prefixOf(styles.document_element(), SheetNamespace);
    pugi::xml_node formats = child(styles.document_element(), "numFmts");
    if (!formats)
        formats = styles.document_element().prepend_child((stylePrefix + "numFmts").constData());
    int free = 164; // The first number of the workbook's own formats.
    for (const pugi::xml_node& format : formats.children()) {
        if (QString::fromUtf8(format.attribute("formatCode").value()) == code)
            return format.attribute("numFmtId").as_int();
        free = std::max(free, format.attribute("numFmtId").as_int() + 1);
    }
    pugi::xml_node format = formats.append_child((stylePrefix + "numFmt").constData());
    format.append_attribute("numFmtId") = free;
    format.append_attribute("formatCode") = code.toUtf8().constData();
    formats.remove_attribute("count");
    formats.append_attribute("count") = int(std::distance(formats.children().begin(), formats.children().end()));
    return free;
}

int Workbook::Data::styleFor(int base, int numberFormat)
{
    if (const auto known = derivedStyles.constFind({base, numberFormat}); known != derivedStyles.cend())
        return *known;
    ensureStyles();
    pugi::xml_node cellStyles = child(styles.document_element(), "cellXfs");
    if (!cellStyles)
        fail("The workbook's styles have no cell formats");
    QList<pugi::xml_node> all;
    for (const pugi::xml_node& xf : cellStyles.children()) {
        if (localName(xf) == "xf")
            all.append(xf);
    }
    if (all.isEmpty())
        fail("The workbook's styles have no cell formats");
    pugi::xml_node made = cellStyles.append_copy(all.value(base, all.first()));
    made.remove_attribute("numFmtId");
    made.remove_attribute("applyNumberFormat");
    made.append_attribute("numFmtId") = numberFormat;
    made.append_attribute("applyNumberFormat") = 1;
    cellStyles.remove_attribute("count");
    cellStyles.append_attribute("count") = int(all.size() + 1);
    derivedStyles.insert({base, numberFormat}, int(all.size()));
    return int(all.size());
}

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

    const QString rels = relationsOf(WorkbookPart);
    pugi::xml_document relations;
    parseXml(relations, package.part(rels), rels);
    pugi::xml_node root = relations.document_element();
    while (pugi::xml_node relation = root.find_child_by_attribute("Type", ChainType))
        root.remove_child(relation);
    package.setPart(rels, xmlBytes(relations));

    pugi::xml_document types;
    parseXml(types, package.part("[Content_Types].xml"), "[Content_Types].xml");
    const QByteArray name = ('/' + chain).toUtf8();
    while (pugi::xml_node type = types.document_element().find_child_by_attribute("PartName", name.constData()))
        types.document_element().remove_child(type);
    package.setPart("[Content_Types].xml", xmlBytes(types));
}

Workbook::Workbook(std::unique_ptr<Data> data)
    : m_data(std::move(data))
{
}

Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::fromBytes(const QByteArray& bytes)
{
    auto data = std::make_unique<Data>();
    data->package = Package::read(bytes);
    data->load();
    return Workbook(std::move(data));
}

Workbook Workbook::open(const QString& path)
{
    return fromBytes(readBytes(path));
}

Workbook Workbook::blank(const QString& sheetName)
{
    // A sheet's name has at most 31 characters, none of []:*?/\.
    QString name = xmlSafe(sheetName).remove(QRegularExpression(R"([\[\]:*?/\\])")).left(31);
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

QString Workbook::plainText() const
{
    QStringList lines;
    for (const pugi::xml_node& row : m_data->sheetData().children()) {
        throwIfStopped();
        const int number = row.attribute("r").as_int();
        if (localName(row) != "row" || number > ScannedRows)
            continue;
        while (lines.size() < number - 1)
            lines.append(QString());
        QStringList cells;
        for (const pugi::xml_node& cell : row.children()) {
            const int column = parseCellRef(QString::fromUtf8(cell.attribute("r").value())).value_or(CellRef{}).column;
            if (localName(cell) != "c" || column < 1 || column > ScannedColumns)
                continue;
            while (cells.size() < column - 1)
                cells.append(QString());
            cells.append(m_data->cellText(cell));
        }
        lines.append(cells.join(u'\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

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
            for (const Match& match : matches)
                growth.add(replacements[match.replacement].with.size() - match.length);
            changes.append({cell, cellContent(applyMatches(text, matches, replacements, counts), tooLong)});
        }
    }

    for (auto& [cell, changed] : changes) {
        const QByteArray type = cell.attribute("t").value();
        // A shared string may stand in other cells and sheets too: the changed cell gets a string of its own,
        // in the formatting of the first run of a rich one.
        pugi::xml_node item =
            type == "s" ? m_data->sharedItems.value(Data::child(cell, "v").text().as_int(-1)) : Data::child(cell, "is");
        pugi::xml_node firstRun = Data::child(item, "r");
        pugi::xml_document keep;
        pugi::xml_node runProperties = keep.append_copy(Data::child(firstRun, "rPr"));
        while (pugi::xml_node content = cell.first_child())
            cell.remove_child(content);
        cell.remove_attribute("t");
        cell.append_attribute("t") = "inlineStr";
        pugi::xml_node inlineString = cell.append_child(m_data->name("is").constData());
        pugi::xml_node holder = inlineString;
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
    m_data->formulaReplaced = m_data->formulaReplaced || Data::child(cell, "f");
    while (pugi::xml_node content = cell.first_child())
        cell.remove_child(content);
    cell.remove_attribute("t");
    const auto setValue = [&](const QString& text) {
        cell.append_child(m_data->name("v").constData()).text().set(text.toUtf8().constData());
    };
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
        setValue(value.toDecimal().toString());
        if (style == NumberStyle::Currency)
            setStyle(QStringLiteral("\"R$ \"#,##0.00;\\-\"R$ \"#,##0.00"));
        break;
    case db::Type::Date:
        setValue(serialOf(value.toDate(), {}));
        setStyle(QStringLiteral("dd/mm/yyyy"));
        break;
    case db::Type::DateTime:
        setValue(serialOf(value.toDate(), value.toTime()));
        setStyle(QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        break;
    case db::Type::Time:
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

bool Workbook::isMerged(CellRef cell) const
{
    return std::any_of(m_data->merged.begin(), m_data->merged.end(), [&](const auto& range) {
        return cell.row >= range.first.row && cell.row <= range.second.row && cell.column >= range.first.column
            && cell.column <= range.second.column;
    });
}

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
    for (int n = 1; id.isEmpty() || ids.contains(id); ++n)
        id = "rIdLink" + QString::number(n);
    pugi::xml_node relation = relations.document_element().append_child("Relationship");
    relation.append_attribute("Id") = id.toUtf8().constData();
    relation.append_attribute("Type") = HyperlinkType;
    relation.append_attribute("Target") = xmlSafe(address).toUtf8().constData();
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
        pugi::xml_node before = root.find_child([](const pugi::xml_node& n) { return After.contains(localName(n)); });
        links = before ? root.insert_child_before(data.name("hyperlinks").constData(), before)
                       : root.append_child(data.name("hyperlinks").constData());
    }
    const QByteArray target = reference(cell).toUtf8();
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
    link.append_attribute((relationPrefix + "id").constData()) = id.toUtf8().constData();
}

void Workbook::save(const QString& path, platform::Durability durability) const
{
    m_data->store();
    m_data->package.writeFile(path, durability);
}

QByteArray Workbook::toBytes() const
{
    m_data->store();
    return m_data->package.write();
}

void writeTable(Workbook& workbook, const db::Rows& rows, const QString& startCell, bool titles)
{
    const std::optional<CellRef> start = parseCellRef(startCell);
    if (!start)
        fail("The model's start cell is no cell: " + startCell);

    // For each column, what its turn writes: its own cell, the partner's text with a link, or nothing.
    const QList<db::Column>& columns = rows.columns();
    const QString linkPrefix = QStringLiteral("BLOBFILE_");
    QList<int> shown(columns.size());
    for (int k = 0; k < columns.size(); ++k) {
        const QString& name = columns[k].name;
        shown[k] = k;
        if (name.contains(linkPrefix, Qt::CaseInsensitive)) {
            const QString partner = QString(name).remove(linkPrefix, Qt::CaseInsensitive);
            shown[k] = rows.indexOf(partner);
            if (shown[k] < 0 || shown[k] == k)
                fail("The link column " + name + " has no column " + partner);
        }
    }
    QList<bool> silent(columns.size(), false);
    for (int k = 0; k < columns.size(); ++k) {
        if (shown[k] != k)
            silent[shown[k]] = true;
    }

    int line = start->row;
    const auto writeLine = [&](const std::function<void(int column, CellRef cell)>& write) {
        workbook.throwIfStopped();
        int cursor = start->column;
        for (int k = 0; k < columns.size(); ++k) {
            const CellRef cell{line, cursor};
            if (!silent[k] && (cell.row > MaxRow || cell.column > MaxColumn))
                throw TooLarge(
                    QString("A tabela passa da última linha (%1) ou da última coluna (%2) de uma planilha.")
                        .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaxRow), columnName(MaxColumn))
                        .toStdString());
            if (!silent[k])
                write(k, cell);
            cursor += workbook.isMerged(cell) ? 2 : 1;
        }
        ++line;
    };

    if (titles)
        writeLine([&](int k, CellRef cell) { workbook.setCell(cell, columns[shown[k]].name); });
    for (const db::Row& row : rows) {
        writeLine([&](int k, CellRef cell) {
            const int source = shown[k];
            try {
                workbook.setCell(cell, row[source],
                                 isCurrencyColumn(columns[source]) ? NumberStyle::Currency : NumberStyle::Plain);
            } catch (const CellTooLong&) {
                throw CellTooLong(tooLongForACell(columns[source].name));
            }
            if (source != k && !row[k].isNull())
                workbook.addHyperlink(cell, row[k].toString());
        });
    }
}

} // namespace quorvan::officedocs
