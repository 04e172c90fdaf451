#include "search/export/workbook.h"

#include "officedocs/workbook.h"
#include "platform/library.h"
#include "shared/formats.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <filesystem>
#include <map>

namespace quorvan::search {

namespace {

/// The spreadsheet library's functions, loaded at the first export. They are called through here alone, never by their
/// own names.
struct XlsxLibrary {
    // decltype takes each signature from the library's header without evaluating the name, so the
    // pointers match the declarations and nothing here needs linking to the library.
    decltype(&lxw_strerror) strerror;
    decltype(&workbook_add_worksheet) workbookAddWorksheet;
    decltype(&workbook_add_format) workbookAddFormat;
    decltype(&format_set_bold) formatSetBold;
    decltype(&format_set_font_color) formatSetFontColor;
    decltype(&format_set_bg_color) formatSetBgColor;
    decltype(&format_set_num_format) formatSetNumFormat;
    decltype(&worksheet_set_column) worksheetSetColumn;
    decltype(&worksheet_write_string) worksheetWriteString;
    decltype(&worksheet_freeze_panes) worksheetFreezePanes;
    decltype(&worksheet_write_boolean) worksheetWriteBoolean;
    decltype(&worksheet_write_number) worksheetWriteNumber;
    decltype(&worksheet_write_datetime) worksheetWriteDatetime;
    decltype(&workbook_new_opt) workbookNewOpt;
    decltype(&workbook_close) workbookClose;
};

XlsxLibrary loadXlsx()
{
    const platform::SharedLibrary library("libxlsxwriter.so.4");
    XlsxLibrary loaded{};
    library.take(loaded.strerror, "lxw_strerror");
    library.take(loaded.workbookAddWorksheet, "workbook_add_worksheet");
    library.take(loaded.workbookAddFormat, "workbook_add_format");
    library.take(loaded.formatSetBold, "format_set_bold");
    library.take(loaded.formatSetFontColor, "format_set_font_color");
    library.take(loaded.formatSetBgColor, "format_set_bg_color");
    library.take(loaded.formatSetNumFormat, "format_set_num_format");
    library.take(loaded.worksheetSetColumn, "worksheet_set_column");
    library.take(loaded.worksheetWriteString, "worksheet_write_string");
    library.take(loaded.worksheetFreezePanes, "worksheet_freeze_panes");
    library.take(loaded.worksheetWriteBoolean, "worksheet_write_boolean");
    library.take(loaded.worksheetWriteNumber, "worksheet_write_number");
    library.take(loaded.worksheetWriteDatetime, "worksheet_write_datetime");
    library.take(loaded.workbookNewOpt, "workbook_new_opt");
    library.take(loaded.workbookClose, "workbook_close");
    return loaded;
}

/// Throws std::runtime_error when the library cannot be loaded, and tries again on the next call.
const XlsxLibrary& xlsx()
{
    // The language runs this initialiser once, even when two threads arrive together; the later
    // one waits for the first.
    static const XlsxLibrary library = loadXlsx();
    return library;
}

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

void check(lxw_error error)
{
    // Has its own text because the user can cure it by selecting less. A sheet holds 1,048,576
    // rows and the captions take one, so 1,048,575 are left for data.
    if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        fail("A seleção tem mais linhas do que cabem em uma planilha.");
    if (error != LXW_NO_ERROR)
        fail(QString("Não foi possível gravar a planilha (%1)").arg(xlsx().strerror(error)));
}

/// The text as a sheet can hold it and a spreadsheet shows it.
QByteArray cellText(const QString& text)
{
    return officedocs::spreadsheetText(text).toUtf8();
}

/// Writes the cells of one worksheet, row after row.
class SheetWriter {
public:
    SheetWriter(lxw_workbook* workbook, const Sheet& sheet)
        : m_workbook(workbook)
        , m_worksheet(xlsx().workbookAddWorksheet(workbook, validSheetName(sheet.name).toUtf8()))
        , m_sheet(sheet)
    {
        // The library returns null without a reason. In constant-memory mode a worksheet opens a
        // temporary file as it is added, so the failure is reported as that one.
        if (!m_worksheet)
            check(LXW_ERROR_CREATING_TMPFILE);
    }

    void writeCaptions()
    {
        lxw_format* heading = xlsx().workbookAddFormat(m_workbook);
        xlsx().formatSetBold(heading);
        xlsx().formatSetFontColor(heading, LXW_COLOR_WHITE);
        xlsx().formatSetBgColor(heading, 0x2A579A);
        for (lxw_col_t place = 0; place < m_sheet.columns.size(); ++place) {
            // place is the position in the sheet and column the index in the source: with columns
            // 0 and 3 chosen, place 1 shows source column 3.
            const int column = m_sheet.columns[place];
            check(xlsx().worksheetSetColumn(m_worksheet, place, place, width(column), nullptr));
            check(xlsx().worksheetWriteString(m_worksheet, 0, place, cellText(caption(column)), heading));
        }
        // Freezes one row and no column, so the captions stay in view while scrolling.
        xlsx().worksheetFreezePanes(m_worksheet, 1, 0);
    }

    void writeRow(lxw_row_t line, int row)
    {
        for (lxw_col_t place = 0; place < m_sheet.columns.size(); ++place) {
            const lxw_error error = writeCell(line, place, m_sheet.source.cell(row, m_sheet.columns[place]));
            // Caught ahead of check(), which knows nothing of columns, so that the message can
            // name the one that holds the long text.
            if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
                fail(officedocs::tooLongForACell(caption(m_sheet.columns[place])));
            check(error);
        }
    }

private:
    QString caption(int column) const { return m_sheet.source.columns()[column].name; }

    /// In characters. A number or date in a column too narrow would show as "###".
    double width(int column) const
    {
        const db::Type type = m_sheet.source.columns()[column].type;
        // Starts from the caption or a minimum, whichever is longer; 19 is the length of
        // "dd/mm/yyyy hh:mm:ss".
        qsizetype longest = std::max<qsizetype>(caption(column).size(), type == db::Type::DateTime ? 19 : 14);
        // Measures the first 100 rows at most, to keep large exports quick, so a longer text
        // further down does not widen the column. A longest text of 19 gives a width of 21, and
        // one of 80 is held at 60.
        for (const int row : m_sheet.rows.mid(0, 100))
            longest = std::max(longest, displayText(m_sheet.source.cell(row, column)).size());
        return static_cast<double>(std::min<qsizetype>(longest + 2, 60));
    }

    lxw_format* numberFormat(const QByteArray& pattern)
    {
        // A new pattern inserts a null pointer, and the reference lets the new format fill that
        // same slot. Cells with the same pattern thus share one format instead of adding one each
        // to the workbook.
        lxw_format*& format = m_formats[pattern];
        if (!format) {
            format = xlsx().workbookAddFormat(m_workbook);
            xlsx().formatSetNumFormat(format, pattern);
        }
        return format;
    }

    lxw_error writeCell(lxw_row_t line, lxw_col_t place, const db::Value& value)
    {
        switch (value.type()) {
        case db::Type::Boolean:
            return xlsx().worksheetWriteBoolean(m_worksheet, line, place, value.toBool(), nullptr);
        case db::Type::Integer:
        case db::Type::Decimal:
            return writeNumber(line, place, value);
        case db::Type::Date:
        case db::Type::Time:
        case db::Type::DateTime:
            return writeMoment(line, place, value);
        default:
            return writeText(line, place, value);
        }
    }

    lxw_error writeText(lxw_row_t line, lxw_col_t place, const db::Value& value)
    {
        // The text format keeps "=..." and "007" as they are also after the user edits the cell.
        const QString shown = displayText(value);
        // Returns the library's own code for a long text, so writeRow() handles both sources of
        // the error alike.
        if (!officedocs::fitsInCell(shown))
            return LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED;
        const QByteArray text = cellText(shown);
        // Marks short texts that do not begin with a letter: "007" and "=A1" get the text format,
        // "Maria" does not. The test sees the first UTF-8 byte alone; for "Ângela" that is 0xC3,
        // which is a letter as a code point.
        const bool fragile = text.size() < 256 && !text.isEmpty() && !QChar::isLetter(uchar(text.front()));
        return xlsx().worksheetWriteString(m_worksheet, line, place, text, fragile ? numberFormat("@") : nullptr);
    }

    lxw_error writeNumber(lxw_row_t line, lxw_col_t place, const db::Value& value)
    {
        // A spreadsheet keeps 15 digits: a number that would lose units or cents goes as text.
        const Decimal number = value.toDecimal();
        // With decimals, 13 integer digits and 2 cents make the 15: 9,999,999,999,999.99 stays a
        // number and 10,000,000,000,000.00 becomes text. Without decimals all 15 digits may be
        // units.
        const qint64 limit = number.scale() > 0 ? 10'000'000'000'000 : 1'000'000'000'000'000;
        if (number.integerPart() >= limit || number.integerPart() <= -limit)
            return writeText(line, place, value);
        // The scale sets the zeros after the point: scale 2 gives "#,##0.00". Whole numbers use
        // "0", without grouping, so a code such as 12345 is shown unbroken.
        const QByteArray pattern = number.scale() > 0 ? "#,##0." + QByteArray(number.scale(), '0') : QByteArray("0");
        return xlsx().worksheetWriteNumber(m_worksheet, line, place, number.toDouble(), numberFormat(pattern));
    }

    lxw_error writeMoment(lxw_row_t line, lxw_col_t place, const db::Value& value)
    {
        const QDate date = value.toDate();
        if (date.isValid() && date.year() < 1900) // Where a spreadsheet's calendar begins.
            return writeText(line, place, value);
        const int msecs = value.toTime().msecsSinceStartOfDay();
        // The whole time of day goes into the seconds: 13:30 is 48,600,000 ms and is passed as
        // 48600.0, with hours and minutes zero. An invalid QDate gives 0 for year, month and day,
        // which leaves a time without a date.
        lxw_datetime moment{date.year(), date.month(), date.day(), 0, 0, msecs / 1000.0};
        // A value at exactly midnight is shown as a date alone, since its time is zero
        // milliseconds, as it is for a value without a time.
        const char* pattern = !date.isValid() ? "hh:mm:ss" : msecs == 0 ? "dd/mm/yyyy" : "dd/mm/yyyy hh:mm:ss";
        return xlsx().worksheetWriteDatetime(m_worksheet, line, place, &moment, numberFormat(pattern));
    }

    lxw_workbook* m_workbook;
    lxw_worksheet* m_worksheet;
    const Sheet& m_sheet;
    std::map<QByteArray, lxw_format*> m_formats; ///< The workbook owns them.
};

} // namespace

QString validSheetName(const QString& name)
{
    static const QRegularExpression refused(R"([\[\]:*?/\\\x00-\x1f\x{FFFE}\x{FFFF}])");
    static const QRegularExpression refusedAtEnds(R"(\A['\s]+|['\s]+\z)");
    // The cut comes first and may split a surrogate pair, so lone halves are removed after it. The
    // ends are trimmed last, because removing a character can expose a quote or space there.
    // "'Notas/Recibos'" becomes "NotasRecibos", and a name with nothing left becomes "Planilha".
    const QString valid = db::withoutLoneSurrogates(name.left(31)).remove(refused).remove(refusedAtEnds);
    return valid.isEmpty() ? "Planilha" : valid;
}

DraftWorkbook::DraftWorkbook(const QString& destination)
    : m_destination(destination)
    , m_folder(QFileInfo(destination).dir().filePath(".exportando-XXXXXX"))
{
    if (!m_folder.isValid())
        fail("Não foi possível gravar na pasta " + QDir::toNativeSeparators(QFileInfo(destination).path()));
}

void DraftWorkbook::write(const Sheet& sheet, const std::stop_token& stop, std::atomic<int>& rowsDone)
{
    // The options keep a bare pointer into this array, so it is declared before the workbook and
    // outlives it.
    QByteArray folder = QFile::encodeName(m_folder.path());
    lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = folder.data()};
    const auto close = [](lxw_workbook* opened) { xlsx().workbookClose(opened); };
    // Closes the workbook when a cancel or a failed cell leaves by exception; what that writes
    // stays in the temporary folder.
    std::unique_ptr<lxw_workbook, decltype(close)> workbook(
        xlsx().workbookNewOpt(QFile::encodeName(draftPath()), &options), close);
    if (!workbook)
        check(LXW_ERROR_MEMORY_MALLOC_FAILED);

    SheetWriter writer(workbook.get(), sheet);
    writer.writeCaptions();
    for (int done = 0; done < sheet.rows.size(); rowsDone = ++done) {
        if (stop.stop_requested())
            fail("Exportação cancelada.");
        writer.writeRow(done + 1, sheet.rows[done]);
    }
    // release() comes first because closing frees the workbook, and the pointer's deleter would
    // otherwise close it again. Closing also assembles the file, so a full disk may show up here,
    // and the result is checked.
    check(xlsx().workbookClose(workbook.release()));
}

void DraftWorkbook::commit()
{
    // Unlike QFile::rename, this replaces an existing file in one step.
    std::error_code error;
    std::filesystem::rename(QFileInfo(draftPath()).filesystemFilePath(), QFileInfo(m_destination).filesystemFilePath(),
                            error);
    // Runs before the failure is thrown, so the draft is gone in either case and a new attempt
    // needs a new DraftWorkbook.
    m_folder.remove();
    if (error)
        fail(QString("Não foi possível gravar %1. Verifique se o arquivo está aberto em outro programa.")
                 .arg(QDir::toNativeSeparators(m_destination)));
}

QString DraftWorkbook::draftPath() const
{
    return m_folder.filePath("planilha.xlsx");
}

} // namespace quorvan::search
