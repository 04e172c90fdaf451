#include "officedocs/package.h"
#include "officedocs/placeholders.h"
#include "officedocs/word.h"
#include "officedocs/workbook.h"
#include "support/test.h"

#include <QtEndian>

#include <ctime>

using namespace quorvan;
using namespace quorvan::officedocs;

namespace {

// What any of these models may take, with the sanitizers, where the slowest once took more than five minutes.
constexpr qint64 Budget = 30'000;

QByteArray word(const QByteArray& body)
{
    detail::Package package;
    package.setPart("word/document.xml",
                    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
                        + body + "</w:body></w:document>");
    return package.write();
}

AskPrompts answering(const QString& answer)
{
    return [answer](const QList<Prompt>& prompts) { return std::optional(QStringList(prompts.size(), answer)); };
}

/// What took more than the budget.
QStringList slow;

/// The processor time of the calling thread, in milliseconds: what the work itself took, however busy the machine.
qint64 threadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

template <typename Work>
auto timed(const char* what, Work work)
{
    const qint64 start = threadMs();
    auto result = work();
    if (const qint64 took = threadMs() - start; took > Budget)
        slow.append(QString("%1 took %2 ms").arg(what).arg(took));
    return result;
}

/// What the model is refused with, when it is refused with that kind of error.
template <typename Error = OfficeError>
QString refusal(const QByteArray& bytes, bool workbook = false)
{
    try {
        if (workbook)
            Workbook::fromBytes(bytes);
        else
            WordDocument::fromBytes(bytes);
    } catch (const Error& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

QString tooLargeMessage(const QByteArray& bytes, bool workbook)
{
    return refusal<TooLarge>(bytes, workbook);
}

} // namespace

class HostileTest : public QObject {
    Q_OBJECT

private slots:
    void init() { slow.clear(); }
    void cleanup() { QVERIFY2(slow.isEmpty(), qPrintable(slow.join(", "))); }

    /// Filling reads a model once and writes each piece of its text once, however many placeholders share a run.
    void fillsInATimeThatGrowsWithTheModel()
    {
        WordDocument oneRun = WordDocument::fromBytes(
            word("<w:p><w:r><w:t>" + QByteArray("NOME&lt;MEMO1&gt;@ @ ").repeated(2000) + "</w:t></w:r></w:p>"));
        const QString value(500, u'v');
        const FillResult filled =
            timed("2,000 placeholders in one run", [&] { return fillPlaceholders(oneRun, {"NOME"}, {value}, {}, {}); });
        QVERIFY(filled.outcome == FillResult::Outcome::Filled);
        QCOMPARE(WordDocument::fromBytes(oneRun.toBytes()).plainText(), QString(value + " @ ").repeated(2000));

        // 100,000 prompts of one group in a text model: one question, asked once.
        QString prompts;
        for (int n = 0; n < 100'000; ++n)
            prompts += QString("@<PROMPT1|Pergunta %1><MEMO1>@\r\n").arg(n);
        TextDocument text(prompts);
        QList<Prompt> asked;
        const FillResult answered = timed("100,000 prompts", [&] {
            return fillPlaceholders(text, {}, {}, {}, [&](const QList<Prompt>& prompts) {
                asked = prompts;
                return std::optional(QStringList{"sim"});
            });
        });
        QVERIFY(answered.outcome == FillResult::Outcome::Filled);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].caption, "Pergunta 99999");
        QCOMPARE(text.plainText(), QString("sim\r\n").repeated(100'000));

        // Placeholders nested in others. Where taking a placeholder out of the text would join the pieces around it
        // into another, only the one that the document holds is read: it alone is replaced. A placeholder in the
        // caption of another is read as the outer one, which ends at the first end: across families, its keyword is
        // one that its family does not take, and the model is refused.
        const QByteArray prefixes = QByteArray("@&lt;PROM").repeated(20'000);
        const QByteArray suffixes = QByteArray("PT1|a&gt;&lt;MEMO1&gt;@").repeated(20'000);
        const std::tuple<QByteArray, FillResult::Outcome, QString> nested[] = {
            {prefixes + "@&lt;PROMPT1|a&gt;&lt;MEMO1&gt;@" + suffixes, FillResult::Outcome::Filled,
             QString("@<PROM").repeated(20'000) + "1" + QString("PT1|a><MEMO1>@").repeated(20'000)},
            {QByteArray("@&lt;VLR1|@&lt;PROMPT1|x&gt;&lt;MEMO1&gt;@&gt;&lt;MONEY1&gt;@ ").repeated(80),
             FillResult::Outcome::Refused,
             {}}};
        for (const auto& [model, outcome, filled] : nested) {
            WordDocument document = WordDocument::fromBytes(word("<w:p><w:r><w:t>" + model + "</w:t></w:r></w:p>"));
            const FillResult result =
                timed("nested placeholders", [&] { return fillPlaceholders(document, {}, {}, {}, answering("1")); });
            QVERIFY(result.outcome == outcome);
            if (outcome == FillResult::Outcome::Filled)
                QCOMPARE(document.plainText(), filled);
        }

        // 5 million empty paragraphs.
        const WordDocument empty = WordDocument::fromBytes(word(QByteArray("<w:p/>").repeated(5'000'000)));
        QCOMPARE(timed("5 million paragraphs", [&] { return empty.plainText(); }).size(), 2 * (5'000'000 - 1));
    }

    /// What would take gigabytes is refused with its limit before it is read.
    void refusesWhatWouldNotFitInMemory()
    {
        const QString bomb = timed("a zip bomb", [&] {
            return tooLargeMessage(word("<w:p><w:r><w:t>" + QByteArray(250 << 20, ' ') + "</w:t></w:r></w:p>"), false);
        });
        QCOMPARE(bomb,
                 "O arquivo é grande demais para um modelo: a parte word/document.xml tem 250 MB descompactada, e "
                 "o limite é de 32 MB.");
        QVERIFY(tooLargeMessage(word(QByteArray("<w:p/>").repeated(6'000'000)), false).contains("limite é de 32 MB"));

        // A workbook whose first sheet's one cell names the first of 3 million shared strings.
        detail::Package sheet;
        sheet.setPart("xl/workbook.xml",
                      R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                      R"(<sheets><sheet name="a" sheetId="1" r:id="rId1"/></sheets></workbook>)");
        sheet.setPart(
            "xl/_rels/workbook.xml.rels",
            QByteArray(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                       R"(<Relationship Id="rId1" Type="RELATIONS/worksheet" Target="worksheets/sheet1.xml"/>)"
                       R"(<Relationship Id="rId2" Type="RELATIONS/sharedStrings" Target="sharedStrings.xml"/>)"
                       R"(</Relationships>)")
                .replace("RELATIONS", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"));
        sheet.setPart("xl/worksheets/sheet1.xml",
                      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                      R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)");
        sheet.setPart("xl/sharedStrings.xml",
                      R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                          + QByteArray("<si/>").repeated(3'000'000) + "</sst>");
        QCOMPARE(timed("3 million shared strings", [&] { return tooLargeMessage(sheet.write(), true); }),
                 "A planilha tem mais de 200.000 textos, o limite de um modelo.");

        // A sheet's part is read as XML whatever its name, so its limit is the XML's.
        detail::Package renamed = detail::Package::read(sheet.write());
        renamed.removePart("xl/sharedStrings.xml");
        renamed.setPart("xl/_rels/workbook.xml.rels",
                        QByteArray(renamed.part("xl/_rels/workbook.xml.rels")).replace("sheet1.xml", "sheet1.dados"));
        renamed.setPart("xl/worksheets/sheet1.dados",
                        QByteArray(renamed.part("xl/worksheets/sheet1.xml"))
                            .replace("<sheetData>", QByteArray(40 << 20, ' ') + "<sheetData>"));
        QCOMPARE(
            tooLargeMessage(renamed.write(), true),
            "O arquivo é grande demais para um modelo: a parte xl/worksheets/sheet1.dados tem 40 MB descompactada, "
            "e o limite é de 32 MB.");

        // A file of more parts than a model has.
        detail::Package parts;
        for (int n = 0; n <= 10'000; ++n)
            parts.setPart(QString("word/media/p%1.bin").arg(n), "x");
        QCOMPARE(tooLargeMessage(parts.write(), false),
                 "O arquivo é grande demais para um modelo: tem mais de 10.000 partes, o limite.");

        // What one model may grow to when it is filled.
        TextDocument text(QString("NOME<MEMO1>@ ").repeated(1000) + QString("@<PROMPT1|x><MEMO1>@"));
        const FillResult grown = timed("a model that grows", [&] {
            return fillPlaceholders(text, {"NOME"}, {QString(100'000, u'v')}, {}, answering("a"));
        });
        QVERIFY(grown.outcome == FillResult::Outcome::Refused);
        QCOMPARE(grown.notices, QList<Notice>({{"Aviso", "O modelo preenchido teria mais de 64 milhões de caracteres, "
                                                         "o limite de um documento."}}));
        QVERIFY(text.plainText().startsWith("NOME<MEMO1>@"));
    }

    /// A damaged model is refused with words for the user, whatever is wrong with it.
    void refusesADamagedModelInItsUsersWords()
    {
        const QByteArray model = word("<w:p><w:r><w:t>" + QByteArray(4000, 'x') + "</w:t></w:r></w:p>");
        // The archive says that the body unpacks to fewer or to more bytes than it does.
        const auto lying = [&](qint64 by) {
            QByteArray bytes = model;
            const QByteArray name = "word/document.xml";
            for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
                const qsizetype size = bytes.mid(at - 30, 4) == "PK\x03\x04" ? at - 30 + 22
                                     : bytes.mid(at - 46, 4) == "PK\x01\x02" ? at - 46 + 24
                                                                             : -1;
                if (size < 0)
                    continue;
                const auto declared = qFromLittleEndian<quint32>(bytes.constData() + size);
                qToLittleEndian<quint32>(quint32(declared + by), bytes.data() + size);
            }
            return bytes;
        };
        const std::pair<QByteArray, const char*> cases[] = {
            {lying(-100), "A parte word/document.xml do documento está danificada: seu XML fecha uma marca que não "
                          "abriu, ou termina antes de fechar uma (posição "},
            {lying(100), "A parte word/document.xml do documento está danificada: não tem o tamanho que o arquivo "
                         "declara."},
            {"PK\x03\x04", "O arquivo não é um documento nem uma planilha: não é um arquivo compactado (zip)."},
            {detail::Package::read(Workbook::blank().toBytes()).write(),
             "O arquivo não é um documento do Word: falta o seu corpo, a parte word/document.xml."},
            {word("<w:p>"), "A parte word/document.xml do documento está danificada: "},
        };
        for (const auto& [bytes, message] : cases)
            QVERIFY2(refusal(bytes).startsWith(QString::fromUtf8(message)), qPrintable(refusal(bytes)));
        QCOMPARE(refusal(model, true), "O arquivo não é uma planilha: falta a parte xl/workbook.xml.");
    }

    /// A job's stop reaches the reading and the replacing: the filling ends as cancelled, and changes nothing.
    void stopsWhenTheJobIsCancelled()
    {
        const QByteArray model = word(QByteArray("<w:p><w:r><w:t>NOME&lt;MEMO1&gt;@ @&lt;PROMPT1|x&gt;&lt;MEMO1&gt;@"
                                                 "</w:t></w:r></w:p>")
                                          .repeated(10'000));
        for (const bool whileAsking : {false, true}) {
            WordDocument document = WordDocument::fromBytes(model);
            std::stop_source stop;
            document.setStop(stop.get_token());
            if (!whileAsking)
                stop.request_stop();
            const FillResult result = fillPlaceholders(document, {"NOME"}, {"Ana"}, {}, [&](const QList<Prompt>&) {
                stop.request_stop();
                return std::optional(QStringList{"sim"});
            });
            QVERIFY(result.outcome == FillResult::Outcome::Cancelled);
            QVERIFY(result.notices.isEmpty());
            QCOMPARE(detail::Package::read(document.toBytes()).part("word/document.xml"),
                     detail::Package::read(model).part("word/document.xml"));
        }

        // A workbook's table from a data query of many rows stops between rows.
        Workbook workbook = Workbook::blank("Tabela");
        const QByteArray blank = detail::Package::read(workbook.toBytes()).part("xl/worksheets/sheet1.xml");
        std::stop_source stop;
        workbook.setStop(stop.get_token());
        stop.request_stop();
        QVERIFY_THROWS_EXCEPTION(
            Stopped,
            writeTable(workbook, db::Rows({{"Linha"}}, std::vector<db::Value>(100'000, db::Value("x"))), "A1", true));
        QCOMPARE(detail::Package::read(workbook.toBytes()).part("xl/worksheets/sheet1.xml"), blank);
    }
};

QUORVAN_TEST_MAIN(HostileTest)
#include "tst_hostile.moc"
