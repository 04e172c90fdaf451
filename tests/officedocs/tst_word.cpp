/*
 * Checks that Word documents are read, filled, saved and converted correctly, using a small
 * petition assembled in memory from raw package parts as well as demo models from disk. petition()
 * supplies the bytes, and fill() pairs three named values and one prompt answer with the
 * placeholders in them. What is written is read back both through the document's own plainText()
 * and through outside programs, so that a mistake made alike in writing and reading still shows.
 * The soffice and pdftotext programs must therefore be installed. Files go to temporary folders
 * that disappear with their test.
 */
#include "officedocs/libreoffice.h"
#include "officedocs/package.h"
#include "officedocs/placeholders.h"
#include "officedocs/word.h"
#include "officedocs/workbook.h"
#include "support/documents.h"
#include "support/test.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace quorvan;
using namespace quorvan::officedocs;

namespace {

// The document and its header both end in .xml, whose default type is plain XML, so each needs an
// Override to be known for what it is. Part names begin with a slash here, but not in the calls to
// setPart().
const char* const ContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/header1.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/></Types>)";

const char* const PackageRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="word/document.xml"/></Relationships>)";

// The id rIdH must match the r:id of the headerReference in the petition's section properties. The
// target is relative to the word folder, hence no "word/" before it.
const char* const DocumentRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rIdH" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" )"
    R"(Target="header1.xml"/></Relationships>)";

// The header carries the same NOME placeholder as the table in the body, so a filling that strayed
// outside the body would change these bytes.
const char* const Header = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                           R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                           R"(<w:p><w:r><w:t>Cabeçalho NOME&lt;MEMO1&gt;@</w:t></w:r></w:p></w:hdr>)";

/// A petition as an editor saves it: the prompt placeholder split over three runs of different formatting, proofing
/// marks between them, the text after it in its last run, whose blanks need no attribute there, a table, a tab after a
/// paragraph's own tab stops, and a header of its own.
QByteArray petition()
{
    // The prompt's three pieces are "@<PRO", "MPT1|Nome do autor><ME" and "MO2>@ e outro", which
    // read as one placeholder only when joined over their runs. The date placeholder stays whole
    // in a single run because refusesAPlaceholderOverTwoParagraphs() searches for it literally.
    const QByteArray body =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>)"
        R"(<w:p><w:r><w:t xml:space="preserve">Excelentíssimo juízo, </w:t></w:r>)"
        R"(<w:r><w:rPr><w:b/></w:rPr><w:t>@&lt;PRO</w:t></w:r><w:proofErr w:type="spellStart"/>)"
        R"(<w:r><w:rPr><w:i/></w:rPr><w:t>MPT1|Nome do autor&gt;&lt;ME</w:t></w:r><w:proofErr w:type="spellEnd"/>)"
        R"(<w:r><w:t>MO2&gt;@ e outro</w:t></w:r><w:r><w:t xml:space="preserve">, vem requerer.</w:t></w:r></w:p>)"
        R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Réu</w:t></w:r></w:p></w:tc>)"
        R"(<w:tc><w:p><w:r><w:t>NOME&lt;MEMO1&gt;@</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
        R"(<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="2835"/></w:tabs></w:pPr><w:r><w:rPr><w:b/></w:rPr>)"
        R"(<w:t>Valor:</w:t></w:r><w:r><w:tab/><w:t>VALOR&lt;MONEY2&gt;@</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t>Em DATA&lt;DATA2&gt;@, CPF 529.982.247</w:t><w:noBreakHyphen/><w:t>25.</w:t></w:r></w:p>)"
        R"(<w:sectPr><w:headerReference w:type="default" r:id="rIdH"/></w:sectPr></w:body></w:document>)";
    detail::Package package;
    package.setPart("[Content_Types].xml", ContentTypes);
    package.setPart("_rels/.rels", PackageRelations);
    package.setPart("word/_rels/document.xml.rels", DocumentRelations);
    package.setPart("word/document.xml", body);
    package.setPart("word/header1.xml", Header);
    return package.write();
}

// Names and values pair by position, so data must hold the values of NOME, VALOR and DATA in that
// order. The callback gives one answer whatever it is asked, which suits the petition's single
// prompt.
FillResult fill(WordDocument& document, const QList<db::Value>& data, const QString& author)
{
    return fillPlaceholders(document, {"NOME", "VALOR", "DATA"}, data, {},
                            [&](const QList<Prompt>&) { return std::optional(QStringList{author}); });
}

} // namespace

// Each private slot is a test that Qt Test calls by itself, and each makes or opens its own
// documents, so none relies on what another left behind.
class WordTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheBodyWhateverItsRuns()
    {
        // Paragraphs are joined by CR LF with none after the last, and a table cell's paragraph
        // counts like any other. The w:tab inside w:tabs defines a tab stop and gives no text; the
        // one inside a run gives the tab after "Valor:". The header's text does not appear.
        const WordDocument document = WordDocument::fromBytes(petition());
        QCOMPARE(document.plainText(),
                 "Excelentíssimo juízo, @<PROMPT1|Nome do autor><MEMO2>@ e outro, vem requerer.\r\n"
                 "Réu\r\nNOME<MEMO1>@\r\n"
                 "Valor:\tVALOR<MONEY2>@\r\n"
                 "Em DATA<DATA2>@, CPF 529.982.247\u201125.");
        // The three inputs fail at different depths: no bytes at all, a zip signature with no
        // archive behind it, and XML that is in no package.
        for (const QByteArray& broken : {QByteArray(), QByteArray("PK\x03\x04garbage"), QByteArray("<w:document/>")})
            QVERIFY_THROWS_EXCEPTION(OfficeError, WordDocument::fromBytes(broken));
    }

    void fillsAPetitionThatTheOfficeSuiteReads()
    {
        // Asked first, so that a machine without the suite fails here with a plain cause and not
        // in the middle of the test.
        QVERIFY(officeSuiteAvailable());
        WordDocument document = WordDocument::fromBytes(petition());
        // The value mixes characters that XML must escape, a NUL that XML 1.0 cannot hold at all,
        // and a line break. The text expected below has the NUL dropped and the break kept.
        const QString hostile = QString("O'Brien & \"Filhos\" <tag>") + QChar(0) + "\nsegunda linha";
        // Decimal(150050, 2) is 150050 with two decimal places, that is 1500.50. The author is
        // passed in small letters because its MEMO2 placeholder is expected to yield capitals,
        // while NOME with MEMO1 keeps its case.
        const FillResult result =
            fill(document, {hostile, db::Decimal(150050, 2), QDate(2024, 1, 5)}, QString("maria josé"));
        QVERIFY(result.outcome == FillResult::Outcome::Filled);

        const QTemporaryDir folder;
        const QString path = folder.filePath("Peticao.docx");
        document.save(path);
        const QString text = test::documentText(path);
        // The saved header still holds a placeholder with "@" and "MEMO", so this check also
        // relies on documentText() giving the body without its headers.
        QVERIFY2(!text.contains("@") && !text.contains("MEMO"), qPrintable(text));
        // The pieces cover each kind of placeholder with its neighbouring text: MONEY2 adds the
        // amount in words, and DATA2 writes the month by name.
        for (const char* expected :
             {"Excelentíssimo juízo, MARIA JOSÉ e outro, vem requerer.", "O'Brien & \"Filhos\" <tag>\nsegunda linha",
              "Valor:\tR$ 1.500,50(Um Mil, Quinhentos Reais, e Cinquenta Centavos.)",
              "Em 05 de janeiro de 2024, CPF 529.982.247\u201125."})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        // The document's own reading of its text is the suite's: its non-breaking hyphen too.
        QVERIFY2(text.contains(WordDocument::open(path).plainText().split("\r\n").last()), qPrintable(text));

        // Headers are not filled, and the rest of the package is as it was.
        const detail::Package saved = detail::Package::read(document.toBytes());
        QCOMPARE(saved.part("word/header1.xml"), QByteArray(Header));
        QCOMPARE(saved.part("word/_rels/document.xml.rels"), QByteArray(DocumentRelations));
    }

    void takesAMegabyteValue()
    {
        WordDocument document = WordDocument::fromBytes(petition());
        // 1 << 20 is 1,048,576 characters, and each "é" takes two bytes in UTF-8, so the value
        // alone is about two megabytes in the document part.
        const QString huge(1 << 20, u'é');
        // The null amount and date do not stop the filling: a null value still counts as an answer
        // to its placeholder.
        QVERIFY(fill(document, {huge, nullptr, nullptr}, "x").outcome == FillResult::Outcome::Filled);
        QVERIFY(WordDocument::fromBytes(document.toBytes()).plainText().contains(huge));
    }

    void refusesAPlaceholderOverTwoParagraphs()
    {
        detail::Package package = detail::Package::read(petition());
        QByteArray body = package.part("word/document.xml");
        // The inserted tags close the text, run and paragraph within the placeholder and open new
        // ones, so the XML stays well formed while "DATA<DATA2" ends one paragraph and ">@,"
        // begins the next. If the wording in petition() changes, nothing is replaced and the test
        // fails with a filled document.
        body.replace("Em DATA&lt;DATA2&gt;@,", "Em DATA&lt;DATA2</w:t></w:r></w:p><w:p><w:r><w:t>&gt;@,");
        package.setPart("word/document.xml", body);
        WordDocument document = WordDocument::fromBytes(package.write());
        const FillResult result = fill(document, {"Ana", nullptr, QDate(2024, 1, 5)}, "x");
        QVERIFY(result.outcome == FillResult::Outcome::Refused);
        // The number of notices is checked here, not their wording.
        QCOMPARE(result.notices.size(), 2);
    }

    void convertsLegacyModelsAndMakesPdf()
    {
        // One file goes the whole way: saved as .docx, turned into .doc by the suite, back into
        // .docx by convert(), filled, and made into a PDF whose text is read.
        const QTemporaryDir folder;
        const QString docx = folder.filePath("Modelo.docx");
        WordDocument::fromBytes(petition()).save(docx);
        // The legacy model is made by the suite itself, the way offices made theirs.
        QProcess suite;
        // A user profile inside the temporary folder keeps this process apart from an office suite
        // already open on the machine, which would otherwise hold the default profile.
        suite.start("soffice",
                    {"--headless", "-env:UserInstallation=" + QUrl::fromLocalFile(folder.filePath("p")).toString(),
                     "--convert-to", "doc", "--outdir", folder.filePath("legacy"), docx});
        // The limit is in milliseconds, three minutes here, since a first start with an empty
        // profile is slow.
        QVERIFY(suite.waitForFinished(180'000) && suite.exitCode() == 0);
        const QString doc = folder.filePath("legacy/Modelo.doc");
        QCOMPARE(legacyTarget(doc), Target::Docx);
        // No such file exists here, so the answer comes from the name's ending, in capitals too. A
        // name that is already .docx has no target.
        QCOMPARE(legacyTarget("PLANILHA.XLS"), Target::Xlsx);
        QCOMPARE(legacyTarget("Modelo.docx"), std::nullopt);

        const QString converted = convert(doc, Target::Docx, folder.filePath("out"));
        // The result keeps the base name, takes the target's ending and stands in the folder asked
        // for, which the test did not create beforehand.
        QCOMPARE(converted, folder.filePath("out/Modelo.docx"));
        WordDocument model = WordDocument::open(converted);
        QVERIFY(model.plainText().contains("@<PROMPT1|Nome do autor><MEMO2>@"));
        QVERIFY(fill(model, {"Ana", db::Decimal(1), QDate(2024, 1, 5)}, "Rui").outcome == FillResult::Outcome::Filled);
        // Saved over the converted file, so that the PDF made from that path further down shows
        // the filled text.
        model.save(converted);

        // A legacy workbook too, which the suite's own .xlsx then brings back as shared strings.
        QProcess calc;
        // The profile folder is the same as before, which works because the first process has
        // ended; two running at once could not share it.
        calc.start("soffice",
                   {"--headless", "-env:UserInstallation=" + QUrl::fromLocalFile(folder.filePath("p")).toString(),
                    "--convert-to", "xls", "--outdir", folder.filePath("legacy"),
                    QString(QUORVAN_SAMPLE_MODELS) + "/Planilha_Andamentos.xlsx"});
        QVERIFY(calc.waitForFinished(180'000) && calc.exitCode() == 0);
        const Workbook sheet = Workbook::open(
            convert(folder.filePath("legacy/Planilha_Andamentos.xls"), Target::Xlsx, folder.filePath("out")));
        QVERIFY(sheet.plainText().startsWith("Andamentos do processo @PROCESSO<MEMO1>@"));
        QVERIFY(sheet.plainText().contains("Valor da causa: @VLR_CAUSA<MONEY1>@"));

        const QString pdf = convert(converted, Target::Pdf, folder.filePath("out"));
        QProcess text;
        // The "-" sends the text to standard output instead of a file beside the PDF. The answer
        // "Rui" is looked for in capitals, as MEMO2 writes it.
        text.start("pdftotext", {pdf, "-"});
        QVERIFY(text.waitForFinished(60'000));
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains("RUI"));
    }

    void fillsTheDemoModels()
    {
        // The markers of a progress entry's data row, and a value for each.
        const QStringList variables = {"@PASTA",        "@PROCESSO",     "@CLIENTE",   "@CPF_CLIENTE",
                                       "@JUIZO",        "@VLR_CAUSA",    "@DT_INICIO", "@HOJE",
                                       "@TP_ANDAMENTO", "@DT_ANDAMENTO", "@DESCRICAO"};
        // Eleven values stand in the order of the eleven names above, and moving one without the
        // other fills the wrong placeholder. The names include their "@" here, as the models write
        // them. Decimal(2500000, 2) is 25,000.00.
        const QList<db::Value> data = {"2024/0001",
                                       "0001234-56.2024.8.26.0100",
                                       "Maria Souza",
                                       "529.982.247-25",
                                       "1ª Vara Cível",
                                       db::Decimal(2500000, 2),
                                       QDate(2024, 2, 1),
                                       db::Value(QDate(2024, 3, 4), QTime(9, 5, 0)),
                                       "Juntada",
                                       QDate(2024, 3, 1),
                                       "Documentos do cliente."};
        // Answers are texts as a user would type them, one for each prompt and in the same order.
        // A date and time typed as "10/04/2024 14:00:00" is expected in the document as "10 de
        // abril de 2024, às 14:00h". A choice prompt must offer at least one choice, since first()
        // needs a list that is not empty.
        const auto answer = [](const QList<Prompt>& prompts) {
            QStringList answers;
            for (const Prompt& prompt : prompts) {
                answers.append(prompt.kind == PromptKind::Amount     ? "120,35"
                               : prompt.kind == PromptKind::Date     ? "04/03/2024"
                               : prompt.kind == PromptKind::DateTime ? "10/04/2024 14:00:00"
                               : prompt.kind == PromptKind::Choice   ? prompt.choices.first()
                                                                     : prompt.caption + " informado");
            }
            return std::optional(answers);
        };

        const QTemporaryDir folder;
        const QString legacy =
            convert(QString(QUORVAN_SAMPLE_MODELS) + "/Peticao_Legado.doc", Target::Docx, folder.path());
        // The .docx model and the one converted from .doc must give the same six prompts and the
        // same texts, so both run through identical checks.
        for (const QString& model : {QString(QUORVAN_SAMPLE_MODELS) + "/Peticao_Inicial.docx", legacy}) {
            WordDocument document = WordDocument::open(model);
            const std::optional<QList<Prompt>> prompts = collectPrompts(document.plainText());
            // collectPrompts() may return no list, so this must pass before the list is used on
            // the next line.
            QVERIFY(prompts);
            QCOMPARE(prompts->size(), 6);
            QVERIFY(fillPlaceholders(document, variables, data, {}, answer).outcome == FillResult::Outcome::Filled);
            const QString path = folder.filePath("Preenchida.docx");
            document.save(path);
            const QString text = test::documentText(path);
            QVERIFY2(!text.contains("@"), qPrintable(text));
            for (const char* expected : {"Processo nº 0001234-56.2024.8.26.0100 (pasta 2024/0001)", "1ª VARA CÍVEL",
                                         "R$ 25.000,00(Vinte e Cinco Mil Reais.)", "juntada de documentos",
                                         "10 de abril de 2024, às 14:00h", "04/03/2024 09:05:00"})
                QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(model + ": " + text));
            // A reader that keeps to the format's rules reads the table too.
            QCOMPARE(test::documentTables(path),
                     QList<QList<QStringList>>({{{"Cliente", "MARIA SOUZA"},
                                                 {"Início do processo", "01/02/2024"},
                                                 {"Audiência", "10 de abril de 2024, às 14:00h"}}}));
        }
    }

    void reportsAMissingOrSlowSuite()
    {
        const QTemporaryDir folder;
        const QString docx = folder.filePath("Modelo.docx");
        WordDocument::fromBytes(petition()).save(docx);
        // Returns the message of the OfficeError, or an empty string when the conversion succeeds,
        // which then fails the contains() checks below.
        const auto messageOf = [&](std::chrono::milliseconds limit) {
            try {
                convert(docx, Target::Pdf, folder.path(), limit);
            } catch (const OfficeError& error) {
                return QString::fromStdString(error.what());
            }
            return QString();
        };
        // One millisecond is too short for the suite to start and convert. This runs while PATH is
        // still whole, as the suite has to be found before it can be late. No PDF may remain under
        // the final name.
        QVERIFY(messageOf(std::chrono::milliseconds(1)).contains("não terminou de converter o arquivo Modelo.docx"));
        QVERIFY(!QFile::exists(folder.filePath("Modelo.pdf")));

        const QByteArray path = qgetenv("PATH");
        // PATH now names a folder without programs, so soffice cannot be found. The limit of a
        // minute keeps a timeout from being mistaken for the missing suite.
        qputenv("PATH", folder.path().toUtf8());
        QVERIFY(!officeSuiteAvailable());
        QVERIFY(messageOf(std::chrono::minutes(1)).contains("não está instalado"));
        // The variable belongs to the whole process, so it is put back for whatever starts a
        // program later.
        qputenv("PATH", path);
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the code that moc
// generates for it has to be included below.
QUORVAN_TEST_MAIN(WordTest)
#include "tst_word.moc"
