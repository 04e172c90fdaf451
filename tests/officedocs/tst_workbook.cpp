/*
 * Checks workbooks by changing their cells, saving them and reading the result through openpyxl,
 * the office suite or the class itself. model() and table() supply the common input: a
 * hand-written workbook full of special cases, and two rows that cover the value types. The tests
 * usually fill placeholders first, then write a table from a start cell, then save to a temporary
 * folder and compare what other readers find. Where a case needs XML that a blank workbook lacks,
 * the test unpacks the package, replaces a part and loads the bytes again. Refusals are tested
 * beside the successes, with their messages where users see them.
 */
#include "officedocs/package.h"
#include "officedocs/placeholders.h"
#include "officedocs/workbook.h"
#include "officedocs/workbookparts.h"
#include "support/files.h"
#include "support/test.h"
#include "support/workbook.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace quorvan;
using namespace quorvan::officedocs;

namespace {

/// A model as a spreadsheet saves it: shared strings, one of them rich and split over runs, one shared by two cells,
/// inline strings, merged ranges under the table's start and placeholders beyond A1:Z999.
QByteArray model()
{
    // Starts from a blank workbook, so the parts not set here remain valid. The relationships part
    // is replaced whole, so rId1 must be the id that the blank's workbook part uses for its sheet.
    // Cells A1 and A3 both point to shared string 0, and B1 to string 1, whose phonetic run "x" is
    // no part of its text.
    detail::Package package = detail::Package::read(Workbook::blank("Relatório").toBytes());
    package.setPart(
        "xl/sharedStrings.xml",
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="2">)"
        R"(<si><t>Relatório de NOME&lt;MEMO2&gt;@</t></si>)"
        R"(<si><r><rPr><b/></rPr><t xml:space="preserve">Valor: VALOR&lt;MON</t></r>)"
        R"(<r><rPr><i/></rPr><t>EY1&gt;@</t></r><rPh sb="0" eb="1"><t>x</t></rPh></si></sst>)");
    package.setPart(
        "xl/worksheets/sheet1.xml",
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<dimension ref="A1:AB3"/><sheetData>)"
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
        R"(<c r="AA1" t="inlineStr"><is><t>NOME&lt;MEMO2&gt;@ fora</t></is></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>Audiência: @&lt;CALENDARIO1|Audiência&gt;&lt;DATA2&gt;@</t></is></c>)"
        R"(<c r="AB2" t="inlineStr"><is><t>@&lt;PROMPT1|Fora&gt;&lt;MEMO1&gt;@</t></is></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>0</v></c><c r="B3"><f>1+1</f><v>2</v></c></row>)"
        R"(</sheetData><mergeCells count="2"><mergeCell ref="D5:E5"/><mergeCell ref="D6:E6"/></mergeCells>)"
        R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"
        R"(</worksheet>)");
    package.setPart("xl/_rels/workbook.xml.rels",
                    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                    R"(<Relationship Id="rId1" )"
                    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
                    R"(Target="worksheets/sheet1.xml"/><Relationship Id="rId2" )"
                    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" )"
                    R"(Target="sharedStrings.xml"/></Relationships>)");
    // The content types are extended and not replaced: the new Override goes in before the closing
    // tag and the blank's entries stay.
    QByteArray types = package.part("[Content_Types].xml");
    types.replace("</Types>",
                  R"(<Override PartName="/xl/sharedStrings.xml" )"
                  R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
                  "</Types>");
    package.setPart("[Content_Types].xml", types);
    return package.write();
}

// Two rows of ten columns. The first has a value in each column; the second is null apart from the
// name and the quantity, to show that nulls leave cells unwritten and still take up their place.
db::Rows table()
{
    // The last two columns work as a pair: BLOBFILE_Arquivo holds the address of the link and
    // Arquivo the text that it shows. The two decimal columns differ in scale, and just the one
    // with two places is expected in the currency format.
    const QList<db::Column> columns = {
        {"Nome"},
        {"Valor", db::Type::Decimal, 18, 2},
        {"Qtd", db::Type::Integer},
        {"Taxa", db::Type::Decimal, 7, 4},
        {"Data", db::Type::Date},
        {"Quando", db::Type::DateTime},
        {"Ativo", db::Type::Boolean},
        {"Hora", db::Type::Time},
        {"Arquivo"},
        {"BLOBFILE_Arquivo"},
    };
    // The values lie in one flat list, row after row, so its length must be a multiple of the ten
    // columns. The integer 9007199254740993 is 2^53 + 1, which a double cannot hold; a writer that
    // passed through one would give a last digit of 2.
    std::vector<db::Value> cells = {
        "Ana <tag> & \"cia\"\r\nFilial",
        db::Decimal(150050, 2),
        qint64(9007199254740993),
        db::Decimal(1234, 4),
        QDate(2024, 1, 5),
        db::Value(QDate(2024, 1, 5), QTime(14, 30, 0)),
        true,
        QTime(8, 15, 0),
        "Contrato.pdf",
        "https://exemplo.com.br/docdigitais/ARQ_0000042.pdf",
        // A row of nulls but one: nothing is written, and no link.
        "Bruno",
        nullptr,
        2,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return db::Rows(columns, std::move(cells));
}

} // namespace

class WorkbookTest : public QObject {
    Q_OBJECT

private slots:
    void readsCellAddresses()
    {
        // A CellRef is row first, then column, both counted from 1. Letters count in base 26
        // without a zero: AA is 26 + 1 = 27 and XFD is 24*676 + 6*26 + 4 = 16384, the last column,
        // so XFE is refused. Dollar signs, small letters and outer blanks are accepted; row 0, a
        // leading zero and a number too large for 64 bits are not.
        const std::pair<const char*, std::optional<CellRef>> cases[] = {
            {"C5", CellRef{5, 3}},       {"$c$5", CellRef{5, 3}},
            {" AA12 ", CellRef{12, 27}}, {"XFD1048576", CellRef{1048576, 16384}},
            {"XFE1", std::nullopt},      {"A0", std::nullopt},
            {"A05", std::nullopt},       {"5C", std::nullopt},
            {"", std::nullopt},          {"C", std::nullopt},
            {"C5D", std::nullopt},       {"A99999999999999999999", std::nullopt},
        };
        for (const auto& [address, cell] : cases)
            QVERIFY2(parseCellRef(address) == cell, address);
    }

    void fillsAModelThatOpenpyxlReads()
    {
        // Cells are joined by tabs and rows by CR LF. B3 reads as its stored result 2 and not as
        // its formula, and the texts in AA1 and AB2 are left out because they lie beyond column Z.
        Workbook workbook = Workbook::fromBytes(model());
        QCOMPARE(workbook.plainText(), "Relatório de NOME<MEMO2>@\tValor: VALOR<MONEY1>@\r\n"
                                       "Audiência: @<CALENDARIO1|Audiência><DATA2>@\r\n"
                                       "Relatório de NOME<MEMO2>@\t2");

        QList<Prompt> asked;
        // The callback keeps the prompts it was given, so that their number can be checked
        // afterwards, and answers the one in A2. A plain name is replaced beyond column Z as well,
        // as AA1 shows below; the prompt in AB2 is never asked and stays as text.
        const FillResult result = fillPlaceholders(workbook, {"NOME", "VALOR"}, {"josé", db::Decimal(1000)}, {},
                                                   [&](const QList<Prompt>& prompts) {
                                                       asked = prompts;
                                                       return std::optional(QStringList{"05/01/2024"});
                                                   });
        QVERIFY(result.outcome == FillResult::Outcome::Filled);
        QCOMPARE(asked.size(), 1); // Not the prompt beyond Z999.
        // The table comes after the filling, so its values are not searched for placeholders. With
        // the last argument true a row of titles is written in row 5 and the data begin in row 6.
        writeTable(workbook, table(), "C5", true);

        const QTemporaryDir folder;
        const QString path = folder.filePath("ARQMANIPULADO.xlsx");
        workbook.save(path);
        const QMap<QString, test::ReadCell> cells = test::readWorkbookCells(path);
        QStringList read;
        // Each cell becomes one line of address, type and value, then its number format in
        // brackets and its link. Formats are left out for texts, for the merged ranges and where
        // they are General. QMap sorts its keys as strings, so AA1 comes before B1 in the expected
        // list.
        for (auto it = cells.begin(); it != cells.end(); ++it)
            read.append(it.key() + " " + it->type + " " + it->value
                        + (it->type == "str" || it->type == "ranges" || it->numberFormat == "General"
                               ? ""
                               : " [" + it->numberFormat + "]")
                        + (it->link.isEmpty() ? "" : " -> " + it->link));
        // Row 6 can be traced from C: the name in C6, the amount in D6, which is merged with E6,
        // so the integer goes to F6, the rate to G6, and so on to the time in K6. Arquivo's turn
        // leaves L6 empty and the link falls in M6. Row 7 has no merged cells, so the null amount
        // takes D7 and the 2 stands in E7.
        QCOMPARE(read, QStringList({
                           "A1 str Relatório de JOSÉ",
                           "A2 str Audiência: 05 de janeiro de 2024",
                           "A3 str Relatório de JOSÉ",
                           // The titles stand in their columns' own numbers from A, whatever the start cell; the
                           // fifth, "Data", lies under the model's merged D5:E5. The link column has none.
                           "A5 str Nome",
                           "AA1 str JOSÉ fora",
                           "AB2 str @<PROMPT1|Fora><MEMO1>@",
                           "B1 str Valor: R$ 1.000,00",
                           "B3 str =1+1", // Formulas stay.
                           "B5 str Valor",
                           "C5 str Qtd",
                           // The data follow one cursor from the start cell: two columns on from a merged cell,
                           // else one.
                           "C6 str Ana <tag> & \"cia\"\nFilial",
                           "C7 str Bruno",
                           "D5 str Taxa",
                           "D6 float 1500.5 [\"R$ \"#,##0.00;\\-\"R$ \"#,##0.00]",
                           "E7 int 2",
                           "F5 str Quando",
                           "F6 int 9007199254740993",
                           "G5 str Ativo",
                           "G6 float 0.1234",
                           "H5 str Hora",
                           "H6 datetime 2024-01-05 00:00:00 [dd/mm/yyyy]",
                           "I5 str Arquivo",
                           "I6 datetime 2024-01-05 14:30:00 [dd/mm/yyyy hh:mm:ss]",
                           "J6 bool True",
                           "K6 time 08:15:00 [hh:mm:ss]",
                           // The partner column's own turn writes nothing; the link's turn writes its text.
                           "M6 str Contrato.pdf -> https://exemplo.com.br/docdigitais/ARQ_0000042.pdf",
                           "merged ranges D5:E5 D6:E6",
                       }));

        // The rich string keeps its first run's formatting.
        const QByteArray sheet = detail::Package::read(workbook.toBytes()).part("xl/worksheets/sheet1.xml");
        // B1 pointed to a shared string and now holds a text of its own inside the sheet. Its
        // placeholder began in the bold run and ended in the italic one, and the value takes the
        // bold.
        QVERIFY(sheet.contains(R"(<c r="B1" t="inlineStr"><is><r><rPr><b/></rPr><t xml:space="preserve">Valor: R$)"));
    }

    /// A model that openpyxl saves declares the relationships' namespace on each sheet's element, not on the root.
    void fillsAModelThatOpenpyxlWrites()
    {
        const QTemporaryDir folder;
        const QString model = folder.filePath("modelo.xlsx");
        QProcess python;
        // With -c, the arguments after the program text begin at sys.argv[1], which is how the
        // script learns the path to save to.
        python.start("/usr/bin/python3", {"-c",
                                          "import sys, openpyxl\n"
                                          "book = openpyxl.Workbook()\n"
                                          "book.active['A1'] = 'Cliente: NOME<MEMO2>@'\n"
                                          "book.save(sys.argv[1])\n",
                                          model});
        QVERIFY(python.waitForFinished(60'000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError());
        // Checks the premise of the test: if openpyxl declared the namespace elsewhere, the rest
        // would pass without covering this case.
        QVERIFY(detail::Package::read(test::readFile(model)).part("xl/workbook.xml").contains("<sheet xmlns:r="));

        Workbook workbook = Workbook::open(model);
        // The model has no prompts, so an empty callback is enough.
        QVERIFY(fillPlaceholders(workbook, {"NOME"}, {"ana"}, {}, {}).outcome == FillResult::Outcome::Filled);
        // Without titles the first data row stands in row 3 itself. No cells are merged, so the
        // ten columns run from A to J and the link, the last of them, is in J3.
        writeTable(workbook, table(), "A3", false);
        const QString path = folder.filePath("preenchido.xlsx");
        workbook.save(path);
        const QMap<QString, test::ReadCell> cells = test::readWorkbookCells(path);
        QCOMPARE(cells.value("A1").value, "Cliente: ANA");
        QCOMPARE(cells.value("J3").link, "https://exemplo.com.br/docdigitais/ARQ_0000042.pdf");
    }

    void writesHostileTextWithinACellsLimit()
    {
        // The name contains characters that a sheet's name may not have and is longer than the 31
        // characters allowed. The last check of this test expects
        // "Abcdef-com-um-nome-longo-demais", which is what remains: exactly 31.
        Workbook workbook = Workbook::blank("A[b]:c/d*?e\\f-com-um-nome-longo-demais-para-uma-aba");
        // A text longer than a cell holds is refused, never cut, counted as the cell holds it: a line break as one,
        // an escape as the sheet writes it.
        const QString huge = QString(1 << 20, u'x');
        QVERIFY_THROWS_EXCEPTION(CellTooLong, workbook.setCell({1, 1}, huge));
        // The control character U+0001 is written as the seven characters _x0001_, so the text
        // counts as MaxCellText - 6 + 7, one too many.
        QVERIFY_THROWS_EXCEPTION(CellTooLong, workbook.setCell({1, 1}, QString(MaxCellText - 6, u'x') + QChar(1)));
        // The line break is two characters here but counts as one, so this text fills the cell
        // exactly and must be accepted.
        const QString full = QString(MaxCellText - 1, u'x') + "\r\n";
        workbook.setCell({1, 1}, full);
        try {
            // For a table the message names the column by its title, which tells the user more
            // than a cell address would. QFAIL is reached if nothing is thrown.
            writeTable(workbook, db::Rows({{"Nome"}, {"Observação"}}, {db::Value("a"), db::Value(huge)}), "A5", false);
            QFAIL("The table was written");
        } catch (const CellTooLong& error) {
            QCOMPARE(error.message(),
                     "A coluna \"Observação\" tem um texto maior do que cabe em uma célula (32.767 caracteres).");
        }
        // NUL cannot stand in XML and has to be escaped. The literal "_x0041_" looks like such an
        // escape already, and would come back as "A" if its underscore were not escaped in turn.
        const QString hostile = QString("<b>") + QChar(0) + "\"x\"&' _x0041_";
        workbook.setCell({2, 1}, hostile);
        // A value of raw bytes must be taken without an exception; how it reads afterwards is not
        // compared.
        workbook.setCell({3, 1}, db::Value(QByteArray("binário")));
        // Rows count from 1, so row 0 is refused as a number here and as the address "Z0" on the
        // next line.
        QVERIFY_THROWS_EXCEPTION(OfficeError, workbook.setCell({0, 1}, 1));
        QVERIFY_THROWS_EXCEPTION(OfficeError, writeTable(workbook, table(), "Z0", false));
        // A table that would pass the sheet's last row or column says so.
        for (const char* start : {"A1048576", "XFD1"}) {
            // Each start cell still lies on the sheet, and the table leaves it by one step: under
            // A1048576 the data row would be 1048577, and to the right of XFD1 the second column
            // would be 16385. A new workbook is used for each case.
            Workbook edge = Workbook::blank("Borda");
            try {
                writeTable(edge, db::Rows({{"a"}, {"b"}}, {db::Value("1"), db::Value("2")}), start, true);
                QFAIL(start);
            } catch (const TooLarge& error) {
                QCOMPARE(error.what(), "A tabela passa da última linha (1.048.576) ou da última coluna (XFD) de uma "
                                       "planilha.");
            }
        }
        // A link column needs its partner, here a column X, to give the link its text; alone it is
        // refused.
        QVERIFY_THROWS_EXCEPTION(OfficeError,
                                 writeTable(workbook, db::Rows({{"BLOBFILE_X"}}, {db::Value("a")}), "A1", false));

        const QTemporaryDir folder;
        const QString path = folder.filePath("hostil.xlsx");
        workbook.save(path);
        const QList<QStringList> texts = test::readWorkbookTexts(path);
        // Rows 1 to 3 were set one by one, row 4 is empty, and row 5 is the one that the refused
        // table had begun at A5 before its long text threw.
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts[0][0], QString(full).replace("\r\n", "\n"));
        QCOMPARE(texts[1][0], hostile);
        // The break inside A1 is stored as a single LF, so splitting at CR LF yields whole rows
        // and index 1 is cell A2.
        QCOMPARE(Workbook::open(path).plainText().split("\r\n").value(1), hostile);
        QCOMPARE(test::readWorkbook(path).sheetName, "Abcdef-com-um-nome-longo-demais");
    }

    /// A placeholder that would make a cell's text longer than a cell holds refuses the model, and changes nothing.
    void refusesAFillingThatACellCannotHold()
    {
        // The value has 40,000 characters against a limit of 32,767. A1, A3 and AA1 would all be
        // too long, yet one notice is expected, for the first of them.
        Workbook workbook = Workbook::fromBytes(model());
        const QString before = workbook.plainText();
        const FillResult result = fillPlaceholders(workbook, {"NOME", "VALOR"}, {QString(40'000, u'a'), 1}, {},
                                                   [](const QList<Prompt>&) { return std::optional(QStringList{""}); });
        QVERIFY(result.outcome == FillResult::Outcome::Refused);
        QCOMPARE(result.notices,
                 QList<Notice>({{"Aviso", "O texto da célula A1, preenchido, seria maior do que cabe em uma célula "
                                          "(32.767 caracteres)."}}));
        // The text is compared with its state before the call, so a refusal found halfway through
        // must not leave earlier cells filled.
        QCOMPARE(workbook.plainText(), before);
    }

    void fillsTheDemoModel()
    {
        Workbook workbook = Workbook::open(QString(QUORVAN_SAMPLE_MODELS) + "/Planilha_Andamentos.xlsx");
        // The answers are made as many as the prompts, so the test does not depend on how many the
        // model asks. Decimal(1050, 2) is 10.50 and shows as "R$ 10,50".
        const FillResult result = fillPlaceholders(
            workbook, {"@PASTA", "@PROCESSO", "@CLIENTE", "@CPF_CLIENTE", "@JUIZO", "@VLR_CAUSA"},
            {"1", "0001234-56.2024.8.26.0100", "Maria", "", "", db::Decimal(1050, 2)}, {},
            [](const QList<Prompt>& prompts) { return std::optional(QStringList(prompts.size(), "Rui")); });
        QVERIFY(result.outcome == FillResult::Outcome::Filled);
        writeTable(workbook, db::Rows({{"Data", db::Type::Date}, {"Andamento"}}, {QDate(2024, 3, 1), "Juntada"}), "A6",
                   true);
        const QTemporaryDir folder;
        workbook.save(folder.filePath("demo.xlsx"));
        const QList<QStringList> texts = test::readWorkbookTexts(folder.filePath("demo.xlsx"));
        QCOMPARE(texts.value(0).value(0), "Andamentos do processo 0001234-56.2024.8.26.0100");
        QCOMPARE(texts.value(2).value(0), "Valor da causa: R$ 10,50");
        QVERIFY(texts.value(3).value(0).endsWith("por Rui"));
        // A start cell of A6 with titles puts them at index 5 and the data at index 6. The four
        // empty texts are there because the reader gives every row the sheet's full width of six
        // columns.
        QCOMPARE(texts.value(5), QStringList({"Data", "Andamento", "", "", "", ""}));
        QCOMPARE(texts.value(6).value(1), "Juntada");
    }

    void forgetsTheCalculationOrderOfAFormulaItReplaces()
    {
        // The calculation chain lists the cells that hold formulas, here B3 alone. It is known to
        // the package in three places, its part, its relationship and its content type, and the
        // test adds all three so that it can check that all three go.
        detail::Package package = detail::Package::read(model());
        package.setPart("xl/calcChain.xml",
                        R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                        R"(<c r="B3" i="1"/></calcChain>)");
        QByteArray relations = package.part("xl/_rels/workbook.xml.rels");
        relations.replace("</Relationships>",
                          R"(<Relationship Id="rId9" )"
                          R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" )"
                          R"(Target="calcChain.xml"/></Relationships>)");
        package.setPart("xl/_rels/workbook.xml.rels", relations);
        QByteArray types = package.part("[Content_Types].xml");
        types.replace(
            "</Types>",
            R"(<Override PartName="/xl/calcChain.xml" )"
            R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)");
        package.setPart("[Content_Types].xml", types);

        Workbook untouched = Workbook::fromBytes(package.write());
        // CellRef{3, 3} is C3, which has no formula, so the chain is still right and must stay in
        // the package.
        untouched.setCell({3, 3}, 1);
        QVERIFY(detail::Package::read(untouched.toBytes()).has("xl/calcChain.xml"));

        Workbook workbook = Workbook::fromBytes(package.write());
        // CellRef{3, 2} is B3. Its formula gives way to a number, and a chain that still named the
        // cell would make a spreadsheet program report the file as damaged.
        workbook.setCell({3, 2}, 5);
        const detail::Package saved = detail::Package::read(workbook.toBytes());
        QVERIFY(!saved.has("xl/calcChain.xml"));
        QVERIFY(!saved.part("xl/_rels/workbook.xml.rels").contains("calcChain"));
        QVERIFY(!saved.part("[Content_Types].xml").contains("calcChain"));
        const QTemporaryDir folder;
        workbook.save(folder.filePath("sem-cadeia.xlsx"));
        QCOMPARE(test::readWorkbookCells(folder.filePath("sem-cadeia.xlsx")).value("B3").value, "5");
    }

    /// A shared formula is written in the first cell of its range alone; a table that writes over that cell leaves
    /// the rest of the range its formula, and the cells that it writes over their values.
    void keepsTheFormulaOfASharedRangeThatATableWritesOver()
    {
        detail::Package package = detail::Package::read(Workbook::blank("Contas").toBytes());
        QString rows;
        // B9 holds the formula's text and the range B9:B12; the three cells below carry just the
        // shared index 0. The stored results follow from C: in row 10, C is 2 and B is 4.
        for (int row = 9; row <= 12; ++row) {
            const QString formula =
                row == 9 ? R"(<f t="shared" ref="B9:B12" si="0">C9*2</f>)" : R"(<f t="shared" si="0"/>)";
            rows += QString(R"(<row r="%1"><c r="B%1">%2<v>%3</v></c><c r="C%1"><v>%4</v></c></row>)")
                        .arg(row)
                        .arg(formula)
                        .arg(2 * (row - 8))
                        .arg(row - 8);
        }
        package.setPart("xl/worksheets/sheet1.xml",
                        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                            + rows.toUtf8() + "</sheetData></worksheet>");
        Workbook workbook = Workbook::fromBytes(package.write());
        // Two values from B9 without titles replace B9 and B10, so the cell with the formula's
        // text is lost and B11 has to receive it, moved down two rows: C9*2 becomes C11*2.
        writeTable(workbook, db::Rows({{"Total", db::Type::Integer}}, {qint64(70), qint64(80)}), "B9", false);
        const QTemporaryDir folder;
        const QString path = folder.filePath("contas.xlsx");
        workbook.save(path);

        const QMap<QString, test::ReadCell> cells = test::readWorkbookCells(path);
        QStringList read;
        for (const char* cell : {"B9", "B10", "B11", "B12"})
            read << cells.value(cell).value;
        QCOMPARE(read, QStringList({"70", "80", "=C11*2", "=C12*2"}));
        const QList<QStringList> shown = test::readWorkbookBySuite(path);
        // The first eight rows are empty, so mid(8) starts at row 9. The suite shows formulas as
        // such here and not their results, and the empty text in front is column A.
        QCOMPARE(shown.mid(8),
                 QList<QStringList>({{"", "70", "1"}, {"", "80", "2"}, {"", "=C11*2", "3"}, {"", "=C12*2", "4"}}));
    }

    /// A formula as it reads in the cell that many rows down and columns across, as a spreadsheet copies it.
    void movesAFormulasReferences()
    {
        // Each case is a formula, the rows down, the columns across and the result. A dollar sign
        // fixes the part behind it: moved by 2 and 1, C9 becomes D11, C$9 becomes D$9 and $D9
        // becomes $D11. Whole columns and rows move along their one axis. A reference pushed past
        // XFD or row 1048576 turns into #REF!.
        const std::tuple<const char*, int, int, const char*> cases[] = {
            {"C9*2", 1, 0, "C10*2"},
            {"SUM($C$9:C9)+C$9*$D9", 2, 1, "SUM($C$9:D11)+D$9*$D11"},
            {"SUM(A:B)+SUM($3:4)", 1, 1, "SUM(B:C)+SUM($3:5)"},
            // Texts, sheets' and functions' names, numbers and structured references are no cells.
            {R"("C9"&'Folha C9'!C9&Folha2!A1&LOG10(C9)&1E5&Tabela[C9])", 1, 1,
             R"("C9"&'Folha C9'!D10&Folha2!B2&LOG10(D10)&1E5&Tabela[C9])"},
            {"XFD1+A1048576", 1, 1, "#REF!+#REF!"},
            {"AB12", 0, 0, "AB12"},
        };
        for (const auto& [formula, rows, columns, moved] : cases)
            QCOMPARE(detail::movedFormula(formula, rows, columns), QString(moved));
    }

    /// Dates are written in the workbook's own date system: counted from 1900, or from 1904 where it says so.
    void writesDatesInTheWorkbooksDateSystem()
    {
        const QTemporaryDir folder;
        // The same dates are expected in both systems. Their day numbers differ by 1,462, so a
        // writer that ignored the flag would show dates four years and a day late in the 1904
        // workbook.
        for (const bool from1904 : {false, true}) {
            detail::Package package = detail::Package::read(Workbook::blank("Datas").toBytes());
            QByteArray book = package.part("xl/workbook.xml");
            if (from1904)
                book.replace("<sheets>", R"(<workbookPr date1904="1"/><sheets>)");
            package.setPart("xl/workbook.xml", book);
            Workbook workbook = Workbook::fromBytes(package.write());
            writeTable(workbook,
                       db::Rows({{"Data", db::Type::Date}, {"Quando", db::Type::DateTime}},
                                {QDate(2025, 2, 22), db::Value(QDate(2025, 2, 22), QTime(9, 30))}),
                       "A1", false);
            // The flag becomes 0 or 1 in the name, so the two passes write separate files.
            const QString path = folder.filePath(QString("datas-%1.xlsx").arg(from1904));
            workbook.save(path);
            const QMap<QString, test::ReadCell> cells = test::readWorkbookCells(path);
            QCOMPARE(cells.value("A1").value, "2025-02-22 00:00:00");
            QCOMPARE(cells.value("B1").value, "2025-02-22 09:30:00");
            QCOMPARE(test::readWorkbookBySuite(path).value(0), QStringList({"22/02/2025", "22/02/2025 09:30:00"}));
        }
    }

    void refusesWhatIsNoWorkbook()
    {
        // No bytes, the first two letters of a zip signature, and a valid part of a workbook that
        // is not itself a package.
        for (const QByteArray& bytes :
             {QByteArray(), QByteArray("PK"), detail::Package::read(model()).part("xl/sharedStrings.xml")})
            QVERIFY_THROWS_EXCEPTION(OfficeError, Workbook::fromBytes(bytes));
    }
};

QUORVAN_TEST_MAIN(WorkbookTest)
#include "tst_workbook.moc"
