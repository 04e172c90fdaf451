/*
 * Checks the rules for fees, stored tags, routine choice, the removal question, the stopwatch and
 * natures by comparing what each function returns with a literal. The slots share no state, so
 * their order does not matter. The fee slot alone is driven by rows, which Qt Test takes from the
 * slot with the same name and the ending _data.
 */
#include "caseentries/rules.h"

#include <QTest>

using namespace quorvan;
using caseentries::Roteiro;
using caseentries::Tempo;

namespace {

// The result is dereferenced unchecked, so the text has to parse as a decimal.
db::Decimal dec(const char* text)
{
    return *db::Decimal::fromString(QString(text));
}

} // namespace

class Rules : public QObject {
    Q_OBJECT

private slots:
    void feeIsExactToTheCent_data()
    {
        // Names and types here must match the QFETCH lines of the test, which look the columns up
        // by name when it runs.
        QTest::addColumn<int>("horas");
        QTest::addColumn<int>("minutos");
        QTest::addColumn<QString>("valorHora");
        QTest::addColumn<QString>("total");
        // 205 minutes at 333.33 make 68332.65 / 60 = 1138.8775, rounded to 1138.88.
        QTest::newRow("3h25 at 333,33") << 3 << 25 << "333.33"
                                        << "1138.88";
        QTest::newRow("2h30 at 100") << 2 << 30 << "100"
                                     << "250.00";
        QTest::newRow("1h30 at 150") << 1 << 30 << "150.00"
                                     << "225.00";
        // One minute at 0.30 is exactly 0.005, the tie that must go up; 0.29 gives 0.00483 and
        // goes down.
        QTest::newRow("half a cent rounds up") << 0 << 1 << "0.30"
                                               << "0.01";
        QTest::newRow("under half a cent") << 0 << 1 << "0.29"
                                           << "0.00";
        QTest::newRow("no time") << 0 << 0 << "480"
                                 << "0.00";
        QTest::newRow("many decimals") << 1 << 7 << "99.9999"
                                       << "111.67";
        // 599999 minutes times the rate is about 7.4e11 before the division by 60, far beyond 32
        // bits.
        QTest::newRow("large") << 9999 << 59 << "1234567.89"
                               << "12345658323.87";
    }
    void feeIsExactToTheCent()
    {
        QFETCH(int, horas);
        QFETCH(int, minutos);
        QFETCH(QString, valorHora);
        QFETCH(QString, total);
        // Comparing text also fixes the two decimals: 250 without them would fail.
        QCOMPARE(caseentries::totalDoHonorario(horas, minutos, dec(valorHora.toLatin1())).toString(), total);
    }

    void hourTagsAreReplacedNotRepeated()
    {
        // The hours and minutes as typed, trimmed.
        const QString tags = caseentries::tagsDoHonorario(" 3 ", "05", " R$  333,33 ");
        QCOMPARE(tags, "<Hora:Min>3:05</Hora:Min><Valor Hora>R$ 333,33</Valor Hora>");
        const QString guardado = "<Atividade>Audiência</Atividade>" + tags;
        QCOMPARE(caseentries::semTagsDoHonorario(guardado), "<Atividade>Audiência</Atividade>");
        // The tag is found whatever its capitals, and its content goes with it.
        QCOMPARE(caseentries::semTagsDoHonorario("<hora:min>1:2</HORA:MIN>"), "");
    }

    void proposesTheStoredThenThePreferredRoutine()
    {
        const QList<Roteiro> roteiros{{9, "A"}, {7, "B", true}, {5, "C", true}, {3, "D"}};
        QCOMPARE(caseentries::roteiroProposto(roteiros, 0), 2); // the preferred one of lowest key
        QCOMPARE(caseentries::roteiroProposto(roteiros, 9), 0); // the stored one
        QCOMPARE(caseentries::roteiroProposto(roteiros, 4), 2); // one the type no longer offers
        // With no preferred routine the first in the list wins, not the lowest key. The result is
        // a position, so an empty list gives -1.
        QCOMPARE(caseentries::roteiroProposto({{9, "A"}, {3, "D"}}, 0), 0);
        QCOMPARE(caseentries::roteiroProposto({}, 0), -1);
    }

    void removalQuestionCountsTheEntries()
    {
        QCOMPARE(caseentries::perguntaRemocao(1),
                 "Deseja remover este Lancamento?\nLembre-se, Lançamento é Excluido permanentemente!");
        QCOMPARE(caseentries::perguntaRemocao(3), "Deseja remover estes 3 lançamentos?\nLembre-se, O servidor irá "
                                                  "mante-los por 20 dias\nCaso continue excluido, será removido "
                                                  "permanentemente!");
    }

    void stopwatchTimeCountsAndReads()
    {
        Tempo tempo;
        for (int i = 0; i < 59; ++i)
            tempo = tempo.seguinte();
        QCOMPARE(tempo.texto(), "00:00:59");
        QCOMPARE(tempo.seguinte().texto(), "00:01:00");
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((Tempo{0, 59, 59}.seguinte().texto()), "01:00:00");
        QCOMPARE((Tempo{123, 4, 5}.texto()), "123:04:05");
        QCOMPARE(Tempo::de("123:04:05"), (Tempo{123, 4, 5}));
        // Refused are one-digit hours, 60 minutes, letters, five-digit hours and numbers too large
        // for an int.
        for (const char* ruim : {"", "1:02:03", "00:60:00", "00:00:5x", "aa:bb:cc", "10000:00:00", "2147483647:59:59",
                                 "99999999999:00:00"})
            QVERIFY2(!Tempo::de(ruim), ruim);
        // The clock stops at the most hours that a measurement counts.
        QCOMPARE(Tempo::de("9999:59:59"), (Tempo{9999, 59, 59}));
        QCOMPARE((Tempo{9999, 59, 59}.seguinte()), (Tempo{9999, 59, 59}));
        QCOMPARE((Tempo{9999, 59, 58}.seguinte().texto()), "9999:59:59");
    }

    void naturesByTheirWord()
    {
        QCOMPARE(caseentries::naturezaDe(" honorario "), caseentries::Natureza::Honorario);
        QCOMPARE(caseentries::naturezaDe("CUSTA"), caseentries::Natureza::Custa);
        QCOMPARE(caseentries::naturezaDe("OUTRA"), caseentries::Natureza::Nenhuma);
    }
};

QTEST_GUILESS_MAIN(Rules)
#include "tst_rules.moc"
