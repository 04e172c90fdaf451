#pragma once

#include "officedocs/matching.h"
#include "officedocs/package.h"
#include "officedocs/workbook.h"

#include <QHash>
#include <QMap>

/// What the parts of a workbook's code share: the names of its parts and relationships, the limits of a sheet, and the
/// workbook as it was read.
namespace quorvan::officedocs::detail {

inline constexpr const char* SheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* RelationsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* PackageRelationsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* HyperlinkType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
inline constexpr const char* StylesType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";

inline constexpr int MaxRow = 1'048'576;
inline constexpr int MaxColumn = 16'384;
// What the text copy of a sheet covers: A1 to Z999.
inline constexpr int ScannedRows = 999;
inline constexpr int ScannedColumns = 26;

// A model's texts are a few hundred; more than this is a file made to exhaust the memory.
inline constexpr qsizetype MaxSharedStrings = 200'000;

inline const QString WorkbookPart = QStringLiteral("xl/workbook.xml");

[[noreturn]] void fail(const QString& what);

/// "A" for 1, "AA" for 27.
QString columnName(int column);
/// "B3".
QString reference(CellRef cell);

/// The folder of a part, with its slash: "xl/" for "xl/workbook.xml".
QString folderOf(const QString& part);
QString relationsOf(const QString& part);
/// A relationship's target as a part name.
QString resolve(const QString& fromPart, const QString& target);
/// The target of the workbook's first relationship of that type, or of that id, as a part name; empty when there is
/// none.
QString relatedPart(const Package& package, const QString& fromPart, const char* type, const QString& id = {});
/// The relationships part of a package that holds one relationship, to that target.
QByteArray oneRelationship(const char* type, const char* target);

/// A text of a string item: its own text or that of its runs, without the phonetic guides.
QString stringItemText(const pugi::xml_node& item);
/// A date and time as a spreadsheet counts them, in days: from the end of 1899 or, in a workbook of the 1904 date
/// system, from the first of January of 1904.
QString serialOf(QDate date, QTime time, bool date1904 = false);
/// A formula of one cell as it reads in another, its relative references moved by that many rows and columns as a
/// spreadsheet moves them when it copies the formula; a reference moved off the sheet becomes #REF!.
QString movedFormula(const QString& formula, int rows, int columns);
/// The limit of a cell's text as the user reads it.
QString cellLimit();
/// As a cell holds it, its line breaks as a spreadsheet writes them, and with the escapes of the sheet's XML. Throws
/// CellTooLong with the message for a text that does not fit.
QString cellContent(const QString& text, const QString& tooLong);

} // namespace quorvan::officedocs::detail

namespace quorvan::officedocs {

struct Workbook::Data {
    detail::Package package;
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
    bool date1904 = false; ///< The workbook counts its dates from 1904, not from 1900.
    /// The cells that read a shared formula from another, by the formula's group; found at the first need.
    QHash<QByteArray, QList<pugi::xml_node>> sharing;
    bool sharingIndexed = false;
    QMap<std::pair<int, int>, int> derivedStyles; ///< (cell style, number format) -> cell style
    QByteArray prefix;                            ///< Of the sheet's namespace in the sheet's part.

    QByteArray name(const char* local) const { return prefix + local; }
    pugi::xml_node sheetData() const { return child(sheet.document_element(), "sheetData"); }

    static pugi::xml_node child(const pugi::xml_node& parent, const char* local)
    {
        return parent.find_child(
            [&](const pugi::xml_node& n) { return detail::localName(n) == QLatin1StringView(local); });
    }

    void load();
    void numberRowsAndCells();
    QString cellText(const pugi::xml_node& cell) const;
    pugi::xml_node cell(CellRef ref, bool create);
    void stopSharing(const pugi::xml_node& cell);
    int styleFor(int base, int numberFormat);
    int numberFormat(const QString& code);
    void ensureStyles();
    void store();
    void dropCalculationChain();
};

} // namespace quorvan::officedocs
