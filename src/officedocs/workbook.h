#pragma once

#include "db/rows.h"
#include "officedocs/document.h"
#include "platform/files.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace quorvan::officedocs {

/// A cell by its 1-based row and column: "C5" is {5, 3}.
struct CellRef {
    int row = 0;
    int column = 0;
    bool operator==(const CellRef&) const = default;
};

/// Reads an address in A1 notation ("C5", "$C$5", "aa12"); nothing for what is no cell of a sheet.
std::optional<CellRef> parseCellRef(const QString& address);

/// How a number is shown.
enum class NumberStyle { Plain, Currency };

/// A workbook in the Office Open XML format (.xlsx), of which only the first sheet is read and changed.
///
/// Its plain text holds the cells A1 to Z999 of the first sheet: the cells of a row separated by tabs, the rows by
/// CR LF. Shared, inline and rich strings are all read. replaceEach() changes the text cells of the whole first sheet,
/// wherever they lie; a rich string that it changes keeps the formatting of its first run. It throws CellTooLong, and
/// changes nothing, when a cell's new text would not fit in it.
class Workbook final : public PlainTextDocument {
public:
    /// Throws OfficeError when the file is no readable .xlsx.
    static Workbook open(const QString& path);
    static Workbook fromBytes(const QByteArray& bytes);
    /// A workbook of one empty sheet of that name.
    static Workbook blank(const QString& sheetName = "Planilha1");

    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook() override;

    QString plainText() const override;
    QList<int> replaceEach(const QList<Replacement>& replacements) override;

    /// Writes a cell of the first sheet by the value's type: text as an inline string, integers and decimals as
    /// numbers (Currency gives them the "R$" style), dates, times and moments as serial numbers of the workbook's own
    /// date system with a date, time or date-and-time style, booleans as booleans. Null empties the cell. Binary
    /// values are not written. The cell keeps its own style where the value needs none; a cell that held the formula
    /// of a range sharing it leaves the others of the range their formula. Throws OfficeError for a cell outside the
    /// sheet, and CellTooLong for a text that does not fit in a cell.
    void setCell(CellRef cell, const db::Value& value, NumberStyle style = NumberStyle::Plain);

    /// Whether the cell lies in a merged range of the first sheet.
    bool isMerged(CellRef cell) const;

    /// Adds a link to an outside address on the cell, replacing one that it had.
    void addHyperlink(CellRef cell, const QString& address);

    /// Throws OfficeError.
    void save(const QString& path, platform::Durability durability = platform::Durability::PowerCut) const;
    QByteArray toBytes() const;

private:
    struct Data;
    explicit Workbook(std::unique_ptr<Data> data);
    std::unique_ptr<Data> m_data;
};

/// A spreadsheet cell holds no more characters than this.
constexpr qsizetype MaxCellText = 32'767;

/// Whether the text, as the cell holds it, fits in a cell: counted in UTF-16 units as the sheet's XML writes it, with
/// the escapes of spreadsheetText(), each line break as it stands. A longer text is refused with a message, never cut:
/// workbooks and the grid's export keep this one rule.
bool fitsInCell(const QString& cellText);

/// What the user is told of a column whose text does not fit in a cell.
QString tooLongForACell(const QString& column);

/// A text that does not fit in a cell. message() is for the user.
class CellTooLong : public OfficeError {
public:
    explicit CellTooLong(const QString& message)
        : OfficeError(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// A text as a sheet's XML can hold it and a spreadsheet shows it: a character that XML does not allow (U+FFFE, most
/// control characters) becomes the escape "_xHHHH_", a "_xHHHH_" that the text holds has its "_" escaped as "_x005F",
/// lest it be read as one, and each half of a UTF-16 pair that stands alone becomes U+FFFD.
QString spreadsheetText(const QString& text);

/// The text that a sheet's escapes stand for: the inverse of spreadsheetText().
QString readSpreadsheetText(const QString& text);

/// The columns of a result that a table writes with the currency style: decimals of 2 places, and those of 4 places
/// that the server's money types give.
bool isCurrencyColumn(const db::Column& column);

/// Writes a model's data table into the first sheet, from the start cell on.
///
/// With `titles`, the start cell's row holds the columns' names, each in the column of its own number from A on
/// (whatever the start cell's column); a link column has no title. Each result row follows on a row of its own, its
/// columns side by side from the start cell's column; after each cell the cursor moves one column on, or two where
/// the cell is merged. A column named "BLOBFILE_" + X is a link: the cell at its turn gets the text of column X with a
/// link to its own text, and column X's own turn writes nothing. A null value empties its cell.
/// Throws OfficeError for a start cell that is no cell, or a link column without its partner, and CellTooLong, naming
/// the column, for a text that does not fit in a cell, TooLarge for a table that would pass a sheet's last row or
/// column, and Stopped once the workbook's stop is requested.
void writeTable(Workbook& workbook, const db::Rows& rows, const QString& startCell, bool titles);

} // namespace quorvan::officedocs
