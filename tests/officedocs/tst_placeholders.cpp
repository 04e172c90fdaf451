#include "officedocs/placeholders.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::officedocs;

namespace {

const QString BrokenModel =
    "Repositorio: O quorvan encontrou um erro no arquivo word!\nNão possivel alterar o trecho %1"
    "\nVerifique e tente novamente!";
const QString Unreadable = "Aviso: Erro ao criar o repositorio, tente novamente!";

QStringList texts(const QList<Notice>& notices)
{
    QStringList texts;
    for (const Notice& notice : notices)
        texts.append(notice.topic + ": " + notice.text);
    return texts;
}

/// Answers each prompt by its caption, and remembers what it was asked.
struct User {
    QMap<QString, QString> answers;
    QList<QList<Prompt>> asked;

    AskPrompts ask()
    {
        return [this](const QList<Prompt>& prompts) -> std::optional<QStringList> {
            asked.append(prompts);
            QStringList given;
            for (const Prompt& prompt : prompts) {
                if (!answers.contains(prompt.caption))
                    return std::nullopt;
                given.append(answers.value(prompt.caption));
            }
            return given;
        };
    }
};

db::Value amount(const char* text)
{
    return db::Decimal::fromString(QString::fromLatin1(text)).value();
}

} // namespace

class PlaceholdersTest : public QObject {
    Q_OBJECT

private slots:
    void fillsTheGrammarsCases()
    {
        const QStringList variables = {"NOME", "SOBRENOME", "VALOR", "DATA", "NULO", "QUANDO", "INTEIRO"};
        const QList<db::Value> row = {"josé da silva",
                                      "Araújo",
                                      amount("7654321.885"),
                                      QDate(2024, 1, 5),
                                      nullptr,
                                      db::Value(QDate(2024, 1, 5), QTime(14, 30, 0)),
                                      1001};
        struct Case {
            const char* model;
            const char* filled;
        };
        const Case cases[] = {
            {"Sr. NOME<MEMO1>@.", "Sr. josé da silva."},
            {"NOME<MEMO2>@", "JOSÉ DA SILVA"},
            // A marker that ends another one does not eat it, in either order of the list.
            {"SOBRENOME<MEMO1>@ / NOME<MEMO1>@", "Araújo / josé da silva"},
            {"NOME< MEMO1>@ e NOME<\r\n MEMO1>@", "josé da silva e josé da silva"},
            {"VALOR<MONEY1>@", "R$ 7.654.321,89"},
            {"INTEIRO<MONEY2>@", "R$ 1.001,00(Um Mil,  e Um Reais.)"},
            {"INTEIRO<MONEY3>@", "Um Mil,  e Um Reais."},
            {"DATA<DATA1>@ DATA<DATA2>@", "05/01/2024 05 de janeiro de 2024"},
            {"QUANDO<DATAHORA1>@ | QUANDO<DATAHORA2>@", "05/01/2024 14:30:00 | 05 de janeiro de 2024, às 14:30h"},
            {"[NULO<MONEY1>@][NULO<DATA2>@]", "[][]"},
            // Letter case of a copy does not keep it from being replaced, as the text copy forgets it too.
            {"NOME<MEMO1>@ nome<memo1>@", "josé da silva josé da silva"},
            {"Sem marcadores.", "Sem marcadores."},
            {"NOMEX<MEMO1>@", "NOMEX<MEMO1>@"},
        };
        for (const Case& c : cases) {
            TextDocument document(QString::fromUtf8(c.model));
            const FillResult result = fillPlaceholders(document, variables, row, {}, [](const QList<Prompt>&) {
                QTest::qFail("Nothing to ask", __FILE__, __LINE__);
                return std::nullopt;
            });
            QVERIFY2(result.outcome == FillResult::Outcome::Filled, c.model);
            QCOMPARE(document.plainText(), QString::fromUtf8(c.filled));
        }
    }

    void asksEachPromptGroupOnce()
    {
        TextDocument document(
            "Cliente: @<PROMPT3|Nome do cliente><MEMO1>@ (@<PROMPT3|Nome do cliente><MEMO2>@)\r\n"
            "De novo: @<PROMPT3|Nome do cliente><MEMO1>@\r\n"
            "Valor: @<VLR0|Valor da causa><MONEY2>@ ou @<VLR0|Valor><MONEY3>@\r\n"
            "Data: @<CALENDARIO1|Audiência><DATAHORA2>@\r\n"
            "Prazo: @<CALENDARIO2|Prazo><DATA1>@\r\n"
            "Situação: @<COMBO10| Situação|Ativo||Inativo><MEMO2>@ @<COMBO10|Estado|Sim|Não><MEMO1>@\r\n"
            "Grupo 1: @<PROMPT1|Outro><MEMO1>@");
        User user{.answers = {{"Nome do cliente", "josé"},
                              {"Valor", "1234,5"},
                              {"Audiência", "05/01/2024 14:30:00"},
                              {"Prazo", "31/12/2026"},
                              {"Situação", "Ativo"},
                              {"Outro", "<b>&\"'"}}};
        const FillResult result = fillPlaceholders(document, {}, {}, {}, user.ask());
        QVERIFY(result.outcome == FillResult::Outcome::Filled);
        QCOMPARE(document.plainText(),
                 "Cliente: josé (JOSÉ)\r\n"
                 "De novo: josé\r\n"
                 "Valor: R$ 1.234,50(Um Mil, Duzentos e Trinta e Quatro Reais, e Cinquenta "
                 "Centavos.) ou Um Mil, Duzentos e Trinta e Quatro Reais, e Cinquenta Centavos.\r\n"
                 "Data: 05 de janeiro de 2024, às 14:30h\r\n"
                 "Prazo: 31/12/2026\r\n"
                 "Situação: ATIVO Ativo\r\n"
                 "Grupo 1: <b>&\"'");

        QCOMPARE(user.asked.size(), 1);
        const QList<Prompt>& asked = user.asked.first();
        QStringList seen;
        for (const Prompt& prompt : asked)
            seen.append(prompt.family + QString::number(prompt.group) + " " + prompt.caption + " "
                        + QString::number(int(prompt.kind)) + " " + prompt.choices.join("/") + " "
                        + QString::number(prompt.placeholders.size()));
        // Families in their order, groups by number; a group shows the caption found last, a list its first.
        QCOMPARE(seen, QStringList({"@<PROMPT1 Outro 0  1", "@<PROMPT3 Nome do cliente 0  2", "@<VLR0 Valor 1  2",
                                    "@<CALENDARIO1 Audiência 3  1", "@<CALENDARIO2 Prazo 2  1",
                                    "@<COMBO10 Situação 4 Ativo/Inativo 2"}));
    }

    void replaysKnownAnswersAndAsksTheRest()
    {
        User user{.answers = {{"Nome", "Maria"}, {"Valor", "10,00"}}};
        TextDocument first("@<PROMPT1|Nome><MEMO1>@");
        const FillResult one = fillPlaceholders(first, {}, {}, {}, user.ask());
        QVERIFY(one.outcome == FillResult::Outcome::Filled);

        // The request's second model shares one question and has one of its own: only that one is asked.
        TextDocument second("@<PROMPT1|Nome><MEMO2>@ @<VLR1|Valor><MONEY1>@");
        const FillResult two = fillPlaceholders(second, {}, {}, *Answers::fromJson(one.answers.toJson()), user.ask());
        QVERIFY(two.outcome == FillResult::Outcome::Filled);
        QCOMPARE(second.plainText(), "MARIA R$ 10,00");
        QCOMPARE(user.asked.size(), 2);
        QCOMPARE(user.asked[1].size(), 1);
        QCOMPARE(user.asked[1][0].caption, "Valor");

        // A third that needs nothing new asks nothing; one whose group means another thing is asked again.
        TextDocument third("@<VLR1|Valor><MONEY3>@ @<PROMPT1|Processo><MEMO1>@");
        user.answers.insert("Processo", "0001");
        const FillResult three = fillPlaceholders(third, {}, {}, two.answers, user.ask());
        QCOMPARE(third.plainText(), "Dez Reais. 0001");
        QCOMPARE(user.asked.size(), 3);
        QCOMPARE(user.asked[2].size(), 1);
        QCOMPARE(three.answers.byPrompt.size(), 3);

        QVERIFY(!Answers::fromJson("{\"answers\": [1]}"));
        QVERIFY(!Answers::fromJson("not json"));
    }

    void refusesBrokenModelsAndAnswers()
    {
        struct Case {
            const char* model;
            QStringList notices;
        };
        const QList<Case> cases = {
            {"NOME<MEMO3>@", {BrokenModel.arg("MEMO3>@"), Unreadable}},
            {"NOME<MEMO1> sem fim", {BrokenModel.arg("MEMO1> sem fim"), Unreadable}},
            {"@<PROMPT1|Nome><MONEY1>@", {BrokenModel.arg("<MONEY1>@"), Unreadable}},
            {"@<VLR2|Valor sem fim", {BrokenModel.arg("@<VLR2|Valor sem fim"), Unreadable}},
            // Without its keyword, a caption would swallow the text up to the next placeholder's.
            {"@<PROMPT1|Nome>@ e @<PROMPT2|Cidade><MEMO1>@",
             {BrokenModel.arg("@<PROMPT1|Nome>@ e @<PROMPT2|Cidade><MEMO1>@"), Unreadable}},
            {"@<COMBO1|Só o rótulo><MEMO1>@", {BrokenModel.arg("@<COMBO1|Só o rótulo><MEMO1>@"), Unreadable}},
            {"NOME<MEMO1 >@", {BrokenModel.arg("MEMO1 >@"), Unreadable}},
            {"DATA<DATA1>@", {Unreadable}},
            {"@<VLR1|Honorários><MONEY1>@", {"Aviso: Honorários invalida."}},
            {"@<CALENDARIO1|Audiência><DATAHORA1>@", {"Aviso: Audiência invalida."}},
        };
        for (const Case& c : cases) {
            TextDocument document(QString::fromUtf8(c.model));
            User user{.answers = {{"Honorários", "dez reais"}, {"Audiência", "31/02/2024 10:00:00"}}};
            const FillResult result = fillPlaceholders(document, {"NOME", "DATA"}, {"Ana", "amanhã"}, {}, user.ask());
            QVERIFY2(result.outcome == FillResult::Outcome::Refused, c.model);
            QCOMPARE(texts(result.notices), c.notices);
        }

        // A variable that the data row has no column for: a Word model is refused, a workbook keeps its placeholder.
        User user;
        TextDocument word("NOME<MEMO1>@ EXTRA<MEMO1>@");
        const FillResult refused =
            fillPlaceholders(word, {"NOME", "EXTRA"}, {"Ana"}, {}, user.ask(), MissingColumn::Refuse);
        QVERIFY(refused.outcome == FillResult::Outcome::Refused);
        QCOMPARE(texts(refused.notices), QStringList{Unreadable});
        TextDocument sheet("NOME<MEMO1>@ EXTRA<MEMO1>@");
        QVERIFY(fillPlaceholders(sheet, {"NOME", "EXTRA"}, {"Ana"}, {}, user.ask(), MissingColumn::Leave).outcome
                == FillResult::Outcome::Filled);
        QCOMPARE(sheet.plainText(), "Ana EXTRA<MEMO1>@");
        // Without its marker in the model, a variable needs no column.
        TextDocument plain("NOME<MEMO1>@");
        QVERIFY(fillPlaceholders(plain, {"NOME", "EXTRA"}, {"Ana"}, {}, user.ask(), MissingColumn::Refuse).outcome
                == FillResult::Outcome::Filled);
    }

    void cancelsWhenTheUserLeaves()
    {
        TextDocument document("NOME<MEMO1>@ @<PROMPT0|Nome><MEMO1>@");
        User user;
        const FillResult result = fillPlaceholders(document, {"NOME"}, {"Ana"}, {}, user.ask());
        QVERIFY(result.outcome == FillResult::Outcome::Cancelled);
        QVERIFY(result.notices.isEmpty());
    }

    void keepsHostileValuesAsText()
    {
        // Values that hold placeholders are never read again, whatever their size.
        const QString huge = QString(1 << 20, u'x') + QChar(0) + "@<PROMPT1|Nome><MEMO1>@";
        TextDocument document("A<MEMO1>@|B<MEMO1>@|@<PROMPT1|Nome><MEMO1>@");
        User user{.answers = {{"Nome", "B<MEMO1>@"}}};
        const FillResult result = fillPlaceholders(document, {"A", "B"}, {huge, "\"<tag>\""}, {}, user.ask());
        QVERIFY(result.outcome == FillResult::Outcome::Filled);
        QCOMPARE(document.plainText(), huge + "|\"<tag>\"|B<MEMO1>@");
    }

    void replacesLeftmostLongestWithoutOverlaps()
    {
        struct Case {
            const char* text;
            QList<Replacement> replacements;
            const char* expected;
            QList<int> counts;
        };
        const QList<Case> cases{
            {"aaaaa", {{"aa", "X"}}, "XXa", {2}},                                   // each from the end of the last
            {"@Nome@ @NOME@ @nomes@", {{"@nome@", "Ana"}}, "Ana Ana @nomes@", {2}}, // letter case ignored
            {"ÉCOLE école", {{"école", "E"}}, "E E", {2}},
            {"@A@B@", {{"@A@", "1"}, {"@A@B@", "2"}}, "2", {0, 1}}, // the longer at one place
            {"xaaa", {{"aa", "1"}, {"xa", "2"}}, "2aa", {0, 1}},    // an overlapped one is not sought again
            {"a@b", {{"", "!"}, {"@", "-"}}, "a-b", {0, 1}},
            {"😀x😀", {{"😀", "y"}}, "yxy", {2}}, // a pair of UTF-16 halves first
            {"", {{"a", "b"}}, "", {0}}};
        for (const Case& c : cases) {
            TextDocument document(QString::fromUtf8(c.text));
            const QList<int> counts = document.replaceEach(c.replacements);
            QCOMPARE(document.plainText(), QString::fromUtf8(c.expected));
            QCOMPARE(counts, c.counts);
        }
    }

    void amountsInWordsStopAtTheirLimit()
    {
        test::Dialogs dialogs;
        TextDocument document("@<VLR1|Valor><MONEY2>@;@<VLR2|Zero><MONEY3>@");
        User user{.answers = {{"Valor", "1000000,00"}, {"Zero", "0,00"}}};
        QVERIFY(fillPlaceholders(document, {}, {}, {}, user.ask()).outcome == FillResult::Outcome::Filled);
        QCOMPARE(document.plainText(), "R$ 1.000.000,00();");
        QVERIFY(dialogs.takeTexts().join("").contains("O valor está fora do intervalo permitido."));
    }
};

QUORVAN_TEST_MAIN(PlaceholdersTest)
#include "tst_placeholders.moc"
