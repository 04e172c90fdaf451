/*
 * Holds the text helpers to exact results, mostly as pairs of input and expected output. The
 * helpers keep no state between calls, so the cases can stand in any order. Only the amounts in
 * words can open a box, which is why that test also watches the dialogs.
 */
#include "shared/extenso.h"
#include "shared/styletext.h"
#include "shared/taxid.h"
#include "shared/text.h"
#include "support/test.h"

using namespace quorvan;

class TextTest : public QObject {
    Q_OBJECT

private slots:
    void cleansTexts()
    {
        // Runs of spaces shrink to one, at the ends too, and tabs are left alone.
        QCOMPARE(RemoveEspacos("  a        b\t\tc "), " a b\t\tc ");
        // CR LF and LF each become one space, while a CR on its own stays.
        QCOMPARE(RemoveQuebra("a\r\nb\nc\r"), "a b\nc\r");
        QCOMPARE(quebrasCrLf("a\nb\r\nc\rd\n\n"), "a\r\nb\r\nc\r\nd\r\n\r\n");
        QCOMPARE(quebrasLf("a\r\nb\nc\rd"), "a\nb\nc\nd");
        // Spaces shrink first, then the breaks turn into spaces, then the ends are trimmed. The LF
        // stood between two spaces, so three remain before the "e".
        QCOMPARE(arrumaDescricao("  uma  linha \n e\r\noutra  "), "uma linha   e outra");
        // Only A to Z are lowered, so "É" stays as it is.
        QCOMPARE(minusculasAscii("RÉU Principal"), "rÉu principal");
        // The bracket, comma and space after "ü" give three hyphens. "º" and "è" pass through
        // unchanged.
        QCOMPARE(RemoveAcento("AÇÃO nº 1/2 (cópia_ü), è.pdf"), "ACAO-nº-1-2--copia-u---è.pdf");
        QCOMPARE(UnQuote("''d'água'"), "'d'água");
        QCOMPARE(UnQuote("'"), "");
        // Digits of other scripts and superscripts are dropped, and leading zeros stay.
        QCOMPARE(SomenteNumero("0012-3.٣²a4"), "001234");
    }

    void formatsFileSizes()
    {
        // A unit changes only above its limit: 1024 is still bytes and 1025 is KB. 12939428 /
        // 1048576 gives 12.34, written with a comma. The LL keeps 5 << 30 from overflowing an int.
        const std::pair<qint64, const char*> cases[] = {
            {0, "0 bytes"},       {1024, "1024 bytes"}, {1025, "1 KB"},         {1536, "1,5 KB"},    {102400, "100 KB"},
            {1 << 20, "1024 KB"}, {1048577, "1 MB"},    {12939428, "12,34 MB"}, {5LL << 30, "5 GB"},
        };
        for (const auto& [bytes, text] : cases)
            QCOMPARE(TamanhoArquivoFormatado(bytes), text);
    }

    void checksTaxNumbers()
    {
        // A character after the eleventh digit is ignored, whereas a letter among the digits makes
        // the number invalid.
        for (const char* cpf : {"529.982.247-25", "52998224725", "12345678909", "52998224725x"})
            QVERIFY2(ValidaCpf(cpf), cpf);
        // Eleven equal digits satisfy the check digits but are refused all the same. The CNPJ test
        // below accepts fourteen zeros.
        for (const char* cpf : {"", "52998224724", "52998224735", "111.111.111-11", "5299822472", "5299822a725"})
            QVERIFY2(!ValidaCpf(cpf), cpf);
        for (const char* cnpj : {"11.222.333/0001-81", "11222333000181", "00000000000000"})
            QVERIFY2(ValidaCnpj(cnpj), cnpj);
        for (const char* cnpj : {"", "11222333000182", "112223330001810", "11.222.333-0001/81", "529.982.247-25"})
            QVERIFY2(!ValidaCnpj(cnpj), cnpj);

        QCOMPARE(FormatarCPFCNPJ("52998224725"), "529.982.247-25");
        // Twelve digits fit neither form, so the result is empty.
        QCOMPARE(FormatarCPFCNPJ("123456789012"), "");
    }

    void writesAmountsInWords()
    {
        // Amounts are rounded to cents first: 0.004 becomes nothing and 0.995 becomes one real.
        // The texts are compared exactly, including the two spaces in "Mil,  e".
        const std::pair<QString, const char*> cases[] = {
            {"0", ""},
            {"0.004", ""},
            {"0.01", "Um Centavo."},
            {"0.995", "Um Real."},
            {"21", "Vinte e Um Reais."},
            {"100", "Cem Reais."},
            {"111", "Cento e Onze Reais."},
            {"10.01", "Dez Reais, e Um Centavo."},
            {"1000", "Um Mil Reais."},
            {"1001", "Um Mil,  e Um Reais."},
            {"1003.10", "Um Mil,  e Tres Reais, e Dez Centavos."},
            {"1250", "Um Mil,  e Duzentos e Cinquenta Reais."},
            {"2345.67", "Dois Mil, Trezentos e Quarenta e Cinco Reais, e Sessenta e Sete Centavos."},
            {"5000.5", "Cinco Mil Reais, e Cinquenta Centavos."},
            {"999999.99",
             "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e Noventa e Nove Centavos."},
        };
        test::Dialogs dialogs;
        for (const auto& [amount, words] : cases)
            QCOMPARE(extenso(db::Decimal::fromString(amount).value()), words);
        QVERIFY(dialogs.isEmpty());

        // These are -0.01 and 999999.995. The second lies below a million but would round up to
        // it, so the limit applies to the rounded amount.
        for (const db::Decimal amount : {db::Decimal(-1, 2), db::Decimal(999'999'995, 3)}) {
            QCOMPARE(extenso(amount), "");
            QVERIFY(dialogs.takeTexts().join("").contains("O valor está fora do intervalo permitido.O número"));
        }
    }

    void convertsColoursAndFontStyles()
    {
        QCOMPARE(HtmlToColor("#2a579A  "), QColor(0x2A, 0x57, 0x9A));
        QCOMPARE(ColorToHtml2(QColor(0x2A, 0x07, 0x9A)), "#2A079A");
        for (const char* text : {"", "#FFF", "#12345G", "salmon"})
            QVERIFY2(!HtmlToColor(text).isValid(), text);

        // Case, brackets and unknown names do not matter, and the result comes in a fixed order,
        // not the order given.
        QCOMPARE(setToString(StringToSet("[fsStrikeOut, FSBOLD,fsOther]")), "fsBold,fsStrikeOut");
        // Applying a set replaces the font's styles instead of adding to them, so the earlier bold
        // is gone.
        const QFont font = StringToSet("fsItalic").appliedTo(StringToSet("fsBold").appliedTo({}));
        QVERIFY(font.italic() && !font.bold());
    }
};

QUORVAN_TEST_MAIN(TextTest)
#include "tst_text.moc"
