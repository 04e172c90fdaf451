/*
 * Checks that a deposit's total and balance come out as exact decimals, by comparing their printed
 * text. Each data row feeds one Valores to both functions.
 */
#include "deposits/rules.h"

#include <QTest>

using namespace quorvan;
using deposits::Valores;

namespace {

// Takes text, not a double, so that 0.01 enters exactly. The text must parse, since the result is
// dereferenced at once.
db::Decimal dec(const char* text)
{
    return *db::Decimal::fromString(QString(text));
}

} // namespace

class Amounts : public QObject {
    Q_OBJECT

private slots:
    void totalAndBalanceAreExact_data()
    {
        QTest::addColumn<Valores>("valores");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("a million and a cent") << Valores{dec("1000000.00"), dec("0.01")} << "1000000.01"
                                              << "1000000.01";
        // The seventh and eighth amounts count in the balance alone: 2500.50 + 180 = 2680.50 in
        // total, less 1000 and 0.50 leaves 1680.00.
        QTest::newRow("withdrawals") << Valores{dec("2500.50"), {}, dec("180"), {}, {}, {}, dec("1000"), dec("0.50")}
                                     << "2680.50"
                                     << "1680.00";
        QTest::newRow("more withdrawn than deposited")
            << Valores{dec("100"), {}, {}, {}, {}, {}, dec("150.25")} << "100"
            << "-50.25";
        // The first six amounts all add up, and thousandths are not rounded to cents.
        QTest::newRow("beyond the cent, as typed")
            << Valores{dec("0.001"), dec("0.002"), dec("0.003"), dec("0.004"), dec("0.005"), dec("0.006")} << "0.021"
            << "0.021";
        QTest::newRow("past eight significant digits")
            << Valores{dec("123456789012.34"), dec("0.05")} << "123456789012.39"
            << "123456789012.39";
    }

    void totalAndBalanceAreExact()
    {
        QFETCH(Valores, valores);
        QTEST(deposits::totalDoDeposito(valores).toString(), "total");
        QTEST(deposits::saldoDoDeposito(valores).toString(), "saldo");
    }
};

QTEST_GUILESS_MAIN(Amounts)
#include "tst_amounts.moc"
