/*
 * Reads the amount and the due date out of a slip's code and puts them in the entry's fields that
 * lack them. preencheDoCodigo cleans the code, looks at which fields need a value and then calls
 * leCodigo, which rebuilds the 44-digit barcode from a typed line and cuts the values out by
 * position. All of it works on texts, and today's date is passed in.
 */
#include "kolm/boleto.h"

#include <QRegularExpression>

#include <cmath>

namespace quorvan::kolm {

namespace {

const QDate baseDoFator(1997, 10, 7);
constexpr int cicloDoFator = 9000;

/// Characters `de` to `ate`, counted from 1.
QString trecho(const QString& text, int de, int ate)
{
    // Both ends are included: 33 to 47 becomes mid(32, 15).
    return text.mid(de - 1, ate - de + 1);
}

// Accepts ASCII digits alone, so signs, blanks and an empty text are refused before any
// conversion.
bool soDigitos(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

/// Whole digits, a comma and two decimals, read exactly.
std::optional<Decimal> valorDe(const QString& inteiros, const QString& centavos)
{
    if (!soDigitos(inteiros) || !soDigitos(centavos))
        return std::nullopt;
    return parseDecimal(inteiros + u',' + centavos);
}

QString vencimentoPeloFator(const QString& texto, QDate hoje)
{
    if (!soDigitos(texto))
        return {};
    const int fator = texto.toInt();
    QDate data = baseDoFator.addDays(fator);
    // Factors below 1000 come from before the first restart; the banks issue 1000 to 9999 in each cycle.
    if (fator >= 1000 && hoje.isValid()) {
        // Factor 1000 first gives 03/07/2000. On 01/03/2025 that is 9007 days back, which rounds
        // to one cycle and gives 22/02/2025. A negative count is held at 0, so a date is not moved
        // before its first cycle.
        const double ciclos = std::round(static_cast<double>(data.daysTo(hoje)) / cicloDoFator);
        data = data.addDays(static_cast<qint64>(std::max(0.0, ciclos)) * cicloDoFator);
    }
    return formatDate(data);
}

QString dataDe(const QString& ano, const QString& mes, const QString& dia)
{
    return dia + u'/' + mes + u'/' + ano;
}

bool ehData(const QString& texto)
{
    return parseDate(texto).has_value();
}

// "R$ 0,00" leaves nothing and is empty; "10,00" leaves "1" and is not. simplified turns other
// kinds of blank into plain spaces, which are then removed.
bool valorVazio(QString texto)
{
    texto.remove(QStringLiteral("R$")).remove(QStringLiteral("0,00"));
    return texto.simplified().remove(u' ').isEmpty();
}

// The test runs from the column to the word: "lcto" is a part of "VLR_LCTO". An empty column is
// refused first, since every text contains the empty one.
bool parteDe(const QString& coluna, QLatin1StringView palavra)
{
    return !coluna.isEmpty() && palavra.contains(coluna.toUpper());
}

} // namespace

QString limpaCodigo(const QString& text)
{
    static const QRegularExpression separadores(R"([-|!,.;\s])");
    return QString(text).remove(separadores);
}

LeituraBoleto leCodigo(const QString& codigo, QDate hoje)
{
    LeituraBoleto leitura;
    switch (codigo.size()) {
    case 47: {
        // Skips the check digits at 10, 21 and 32 and moves 33 to 47 forward, giving 44 digits.
        // The factor is then at 6 to 9 and the amount at 10 to 19, where 0000012345 reads as
        // 123,45.
        const QString barras = trecho(codigo, 1, 4) + trecho(codigo, 33, 47) + trecho(codigo, 5, 9)
                             + trecho(codigo, 11, 20) + trecho(codigo, 22, 31);
        leitura.valor = valorDe(trecho(barras, 10, 17), trecho(barras, 18, 19));
        leitura.vencimento = vencimentoPeloFator(trecho(barras, 6, 9), hoje);
        break;
    }
    case 48: {
        // Each block of twelve ends in a check digit, which is dropped, leaving four times eleven
        // digits.
        const QString barras =
            trecho(codigo, 1, 11) + trecho(codigo, 13, 23) + trecho(codigo, 25, 35) + trecho(codigo, 37, 47);
        leitura.valor = valorDe(trecho(barras, 5, 13), trecho(barras, 14, 15));
        // The date is tried first as year, month and day in eight digits, then as six digits
        // further on, where 250310 becomes 10/03/2025.
        const QString primeira = dataDe(trecho(barras, 20, 23), trecho(barras, 24, 25), trecho(barras, 26, 27));
        const QString segunda =
            dataDe(QStringLiteral("20") + trecho(barras, 39, 40), trecho(barras, 41, 42), trecho(barras, 43, 44));
        leitura.vencimento = ehData(primeira) ? primeira : segunda;
        break;
    }
    case 44:
        // A collection barcode starts with 8 and holds eleven digits of amount; a bank slip's holds ten.
        leitura.valor = codigo.startsWith(u'8') ? valorDe(trecho(codigo, 5, 13), trecho(codigo, 14, 15))
                                                : valorDe(trecho(codigo, 10, 17), trecho(codigo, 18, 19));
        break;
    default:
        break;
    }
    return leitura;
}

bool campoDeValor(const QString& coluna)
{
    return parteDe(coluna, QLatin1StringView("VLR_LCTO"));
}

// A column such as "CTO" is a part of both words; it counts as the amount.
bool campoDeVencimento(const QString& coluna)
{
    return !campoDeValor(coluna) && parteDe(coluna, QLatin1StringView("DT_VCTO"));
}

bool preencheDoCodigo(QString& codigo, QList<CampoBoleto>& campos, QDate hoje)
{
    if (codigo.simplified().isEmpty())
        return false;
    codigo = limpaCodigo(codigo);

    qsizetype campoValor = -1;
    qsizetype campoData = -1;
    bool faltaValor = false;
    bool faltaData = false;
    // A later field of the same kind overwrites the flag. With one empty amount followed by
    // "5,00", faltaValor ends false and neither is filled. When a flag ends true, its index points
    // to the field that set it.
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (campoDeValor(campos[i].coluna)) {
            faltaValor = valorVazio(campos[i].texto);
            if (faltaValor)
                campoValor = i;
        } else if (campoDeVencimento(campos[i].coluna)) {
            faltaData = !ehData(campos[i].texto);
            if (faltaData)
                campoData = i;
        }
    }
    // Still true, because the code itself was cleaned and the caller has to show it.
    if (!faltaValor && !faltaData)
        return true;

    const LeituraBoleto leitura = leCodigo(codigo, hoje);
    if (faltaValor && leitura.valor)
        campos[campoValor].texto = formatMoney(*leitura.valor);
    if (faltaData)
        campos[campoData].texto = leitura.vencimento;
    return true;
}

} // namespace quorvan::kolm
