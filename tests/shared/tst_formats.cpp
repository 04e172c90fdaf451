/*
 * Checks how typed text becomes amounts and dates and how these are shown again, in the Brazilian
 * style. Parsing gives an empty result for text it does not accept, while Decimal arithmetic that
 * leaves its range throws.
 */
#include "shared/formats.h"
#include "support/test.h"

using namespace quorvan;

class Formats : public QObject {
    Q_OBJECT

private slots:
    void readsAndShowsMoney()
    {
        // Amounts are rounded to cents with halves going away from zero: ,005 gives 0,01 and
        // -123.456,785 gives -123.456,79. An amount that rounds to zero loses its minus sign.
        const std::pair<const char*, const char*> cases[] = {
            {"R$ 1.234.567.890.123,45", "R$ 1.234.567.890.123,45"},
            {"100", "R$ 100,00"},
            {",005", "R$ 0,01"},
            {"-R$ 123.456,785", "-R$ 123.456,79"},
            {"-0,001", "R$ 0,00"},
        };
        for (const auto& [typed, shown] : cases)
            QCOMPARE(formatMoney(parseDecimal(typed).value()), shown);
        // The last two have 19 digits in all, one of them with two after the comma, which is more
        // than a Decimal takes.
        for (const char* typed : {"", "R$", "1,2,3", "12a", "1e5", "1234567890123456789", "12345678901234567,89"})
            QVERIFY2(!parseDecimal(typed), typed);
    }

    void computesExactly()
    {
        const auto number = [](const char* text) { return Decimal::fromString(QString(text)).value(); };
        QCOMPARE(number("0.1") + number("0.20"), number("0.3"));
        QCOMPARE((number("12.5") * number("0.01")).toString(), "0.125");
        // Twenty decimal places are rounded to eighteen, so the last digit becomes 7.
        QCOMPARE(number("0.66666666666666666667").toString(), "0.666666666666666667");
        QCOMPARE(number("1200.500").trimmed().toString(), "1200.5");
        QVERIFY(number("-2") < number("-1.99"));
        // Eighteen nines still fit, and adding one must throw rather than wrap around.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, number("999999999999999999") + number("1"));
    }

    void readsDatesDayFirst()
    {
        QCOMPARE(parseDate("03/02/2026"), QDate(2026, 2, 3));
        QCOMPARE(parseDate(" 01/08/2023 "), QDate(2023, 8, 1));
        // Day and month need two digits and the year four. 31/02/2026 has the right form but is no
        // day of the calendar.
        for (const char* typed : {"", "31/02/2026", "03/02/26", "2026-02-03", "3/2/2026", "1/8/2023", "01/8/2023"})
            QVERIFY2(!parseDate(typed), typed);
    }

    void showsOnlyTheTimeThatTellsSomething()
    {
        // Midnight counts as a date without a time, and seconds appear only when they are not
        // zero.
        const QDate day(2026, 2, 3);
        QCOMPARE(displayText(QDateTime(day, {0, 0})), "03/02/2026");
        QCOMPARE(displayText(QDateTime(day, {10, 30})), "03/02/2026 10:30");
        QCOMPARE(displayText(QDateTime(day, {10, 30, 5})), "03/02/2026 10:30:05");
    }
};

QUORVAN_TEST_MAIN(Formats)
#include "tst_formats.moc"
