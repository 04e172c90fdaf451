/*
 * Checks how a typed or scanned payment code fills the empty amount and due date of a form.
 * preencheDoCodigo() cleans the code in place, reads it and writes into the fields it is given;
 * leCodigo() and limpaCodigo() are also called directly to test the date arithmetic. The length of
 * the cleaned code decides how it is read: 47 digits for a bank slip, 48 for a collection slip, 44
 * for a barcode. The current date is passed in, because a due date factor can stand for more than
 * one day.
 */
#include "kolm/boleto.h"
#include "support/test.h"

using namespace quorvan;
using namespace quorvan::kolm;

namespace {

// A bank slip's typed line as it is printed: factor 9000, amount 567,89.
const QString linhaBoleto = "23790.12345 60000.000003 00000.000000 1 90000000056789";
// A collection slip's: amount 567,89, due date 2024-01-31 in barcode characters 20-27.
const QString linhaArrecadacao = "81700000005-1 67890000202-2 40131000000-3 00000000000-4";
// Fixed so that the expected dates do not depend on the day the test runs.
const QDate hoje(2026, 12, 29);

// The factor takes characters 40 to 43 of the printed line, counted from 0 with dots and spaces.
// Replacements of four characters keep the amount behind it in place.
QString comFator(const QString& fator)
{
    return QString(linhaBoleto).replace(40, 4, fator);
}

} // namespace

class Boleto : public QObject {
    Q_OBJECT

private slots:
    // An empty "limpo" means that the cleaned code is not compared in that row. Dates that are not
    // complete and real, such as "31/02/2024", "1/2/2024" or "xx", count as empty and are
    // overwritten, with nothing if the code yields no date.
    void fillsTheEmptyAmountAndDueDateFromTheCode_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("limpo");
        QTest::addColumn<QString>("valorDepois");
        QTest::addColumn<QString>("vencimentoDepois");

        const QString digitos47 = "23790123456000000000300000000000190000000056789";
        // Factor 9000 is 9000 days after 07/10/1997, which gives 29/05/2022. The same factor comes
        // round again 9000 days later, but that day is further from hoje.
        QTest::newRow("47, factor 9000") << linhaBoleto << "R$ 0,00"
                                         << "  /  /    " << digitos47 << "R$ 567,89"
                                         << "29/05/2022";
        QTest::newRow("47, factor restarted") << comFator("1000") << ""
                                              << "" << QString() << "R$ 567,89"
                                              << "22/02/2025";
        // Factor 0000 gives the base date itself and is not moved into a later cycle.
        QTest::newRow("47, factor 0000") << comFator("0000") << ""
                                         << "" << QString() << "R$ 567,89"
                                         << "07/10/1997";
        QTest::newRow("47, factor not a number") << comFator("9a00") << ""
                                                 << "31/02/2024" << QString() << "R$ 567,89"
                                                 << "";
        QTest::newRow("47, both filled") << linhaBoleto << "R$ 10,00"
                                         << "05/01/2027" << digitos47 << "R$ 10,00"
                                         << "05/01/2027";
        QTest::newRow("47, amount filled") << linhaBoleto << "R$ 10,00"
                                           << "" << digitos47 << "R$ 10,00"
                                           << "29/05/2022";
        // Each block of 12 ends in a check digit. Without those, characters 5 to 15 are
        // 00000056789, the amount, and characters 20 to 27 are 20240131. The cleaned code keeps
        // the check digits.
        QTest::newRow("48, first date") << linhaArrecadacao << ""
                                        << ""
                                        << "817000000051678900002022401310000003000000000004"
                                        << "R$ 567,89"
                                        << "31/01/2024";
        // With zeros in the first date position, the last six barcode digits are read as year,
        // month and day: 240131 becomes 31/01/2024.
        QTest::newRow("48, second date") << "81700000005-1 67890000000-2 00000000000-3 00000240131-4"
                                         << ""
                                         << "" << QString() << "R$ 567,89"
                                         << "31/01/2024";
        // Both date positions hold zeros. The last six digits are then formatted without a
        // validity check, which gives "00/00/2000".
        QTest::newRow("48, no date") << "81700000005-1 67890000000-2 00000000000-3 00000000000-4"
                                     << ""
                                     << "" << QString() << "R$ 567,89"
                                     << "00/00/2000";
        // All 11 amount digits are nines, which shows that none is dropped at either end.
        QTest::newRow("48, every digit of the amount") << "81709999999-1 99990000202-2 40131000000-3 00000000000-4"
                                                       << ""
                                                       << "" << QString() << "R$ 999.999.999,99"
                                                       << "31/01/2024";
        // A 44-digit barcode yields the amount alone. The factor 9000 is present here, yet the due
        // date stays blank; the same holds for the 20240131 in the next row.
        QTest::newRow("44, bank barcode") << "2379 1 9000 0000056789 0000000000000000000000000"
                                          << ""
                                          << "xx"
                                          << "23791900000000567890000000000000000000000000"
                                          << "R$ 567,89"
                                          << "";
        QTest::newRow("44, collection barcode") << "81700000005678900002024013100000000000000000"
                                                << ""
                                                << "" << QString() << "R$ 567,89"
                                                << "";
        // No known length, so nothing is read: an empty amount stays empty, one already shown is
        // kept, and the incomplete date is cleared.
        QTest::newRow("46 digits") << "2379012345600000000030000000000019000000005678"
                                   << ""
                                   << "1/2/2024" << QString() << ""
                                   << "";
        QTest::newRow("46 digits, amount shown") << "2379012345600000000030000000000019000000005678"
                                                 << "R$ 3,00"
                                                 << "" << QString() << "R$ 3,00"
                                                 << "";
    }

    void fillsTheEmptyAmountAndDueDateFromTheCode()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, valor);
        QFETCH(QString, vencimento);
        QFETCH(QString, limpo);
        QFETCH(QString, valorDepois);
        QFETCH(QString, vencimentoDepois);

        QList<CampoBoleto> campos = {{"Historico", "Aluguel"}, {"vlr_lcto", valor}, {"Dt_Vcto", vencimento}};
        // True for each row, also for 46 digits: the result says that a code was given, not that
        // it could be read.
        QVERIFY(preencheDoCodigo(codigo, campos, hoje));
        if (!limpo.isEmpty())
            QCOMPARE(codigo, limpo);
        // Letters survive the cleaning, as in factor "9a00"; spaces, dots and hyphens do not.
        QVERIFY(std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c.isLetterOrNumber(); }));
        QCOMPARE(campos[0].texto, "Aluguel");
        QCOMPARE(campos[1].texto, valorDepois);
        QCOMPARE(campos[2].texto, vencimentoDepois);
    }

    // A factor repeats every 9000 days. On 01/01/2024 factor 1000 can mean 03/07/2000, 8582 days
    // back, or 22/02/2025, 418 days ahead, and the nearer one wins. In 2001 the same factor still
    // means the day in 2000.
    void factorsStandForTheDayOfTheirCycleNearestToday()
    {
        QCOMPARE(leCodigo(comFator("1000").remove(' ').remove('.'), QDate(2001, 1, 1)).vencimento, "03/07/2000");
        QCOMPARE(leCodigo(limpaCodigo(comFator("1000")), QDate(2024, 1, 1)).vencimento, "22/02/2025");
        QCOMPARE(leCodigo(limpaCodigo(comFator("9999")), hoje).vencimento, "21/02/2025");
        QCOMPARE(leCodigo(limpaCodigo(comFator("5000")), QDate(2040, 1, 1)).vencimento, "05/02/2036");
    }

    void onlyTheLastFieldOfEachKindDecidesAndIsFilled()
    {
        QString codigo = linhaBoleto;
        // Vlr_Lcto is the last amount field that counts. As it already shows a value, the empty
        // VLR before it is left alone too; of the two date fields just the later one is filled.
        QList<CampoBoleto> campos = {
            {"VLR", ""}, {"Vlr_Lcto", "R$ 5,00"}, {"DT", ""}, {"Dt_Vcto", ""}, {"Vlr_Lcto_Pago", ""}};
        preencheDoCodigo(codigo, campos, hoje);
        QCOMPARE(campos[0].texto, ""); // The last amount field shows an amount.
        QCOMPARE(campos[1].texto, "R$ 5,00");
        QCOMPARE(campos[2].texto, "");
        QCOMPARE(campos[3].texto, "29/05/2022");
        QCOMPARE(campos[4].texto, ""); // Not a part of "VLR_LCTO".

        // An empty field name is contained in any text, so a plain substring test would take it
        // for an amount or date field. No field matches here, yet the code is still cleaned and
        // the result is true.
        QList<CampoBoleto> nenhum = {{"Historico", ""}, {"", ""}, {"Vlr_Pago", ""}};
        codigo = linhaBoleto;
        QVERIFY(preencheDoCodigo(codigo, nenhum, hoje));
        QCOMPARE(codigo, "23790123456000000000300000000000190000000056789");
        QVERIFY(std::all_of(nenhum.begin(), nenhum.end(), [](const CampoBoleto& c) { return c.texto.isEmpty(); }));

        QString vazio = "  \n ";
        // With nothing but white space there is no code: the result is false and the text keeps
        // its spaces.
        QVERIFY(!preencheDoCodigo(vazio, campos, hoje));
        QCOMPARE(vazio, "  \n ");
    }
};

QUORVAN_TEST_MAIN(Boleto)
#include "tst_boleto.moc"
