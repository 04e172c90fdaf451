/*
 * Both validators strip punctuation and hand the number to checks(), which recomputes its last two
 * digits with checkDigit(); length and highest weight tell the two kinds apart. ValidaCnpj() also
 * uses FormatarCPFCNPJ() to recognise the one punctuated form it accepts.
 */
#include "shared/taxid.h"

#include "shared/text.h"

namespace quorvan {

namespace {

constexpr qsizetype cpfLength = 11;
constexpr qsizetype cnpjLength = 14;

/// Modulus 11, with weights that rise from 2 at the right and start again after the highest.
int checkDigit(QStringView digits, int highestWeight)
{
    int sum = 0;
    int weight = 2;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        sum += digit->digitValue() * weight;
        weight = weight == highestWeight ? 2 : weight + 1;
    }
    // For 111444777 with weights up to 11 the sum is 162, 162 % 11 is 8 and the digit is 3.
    return sum % 11 < 2 ? 0 : 11 - sum % 11;
}

bool checks(const QString& number, qsizetype length, int highestWeight)
{
    const auto matches = [&](qsizetype position) {
        return number[position].digitValue() == checkDigit(number.left(position), highestWeight);
    };
    // The length is compared first, so that the positions exist. The second check digit is
    // computed over the first one too.
    return number.size() == length && SomenteNumero(number) == number && matches(length - 2) && matches(length - 1);
}

} // namespace

bool ValidaCpf(const QString& CPF)
{
    QString number = CPF;
    for (const char sign : {'.', '.', '-'}) {
        if (const qsizetype position = number.indexOf(sign); position >= 0)
            number.remove(position, 1);
    }
    number.truncate(cpfLength);
    // A number such as 11111111111 passes the modulus and needs its own test; checks() runs first,
    // so front() never sees an empty string.
    return checks(number, cpfLength, 11) && number.count(number.front()) != cpfLength;
}

bool ValidaCnpj(const QString& numCNPJ)
{
    const QString number = SomenteNumero(numCNPJ);
    return (numCNPJ == number || numCNPJ == FormatarCPFCNPJ(number)) && checks(number, cnpjLength, 9);
}

QString FormatarCPFCNPJ(const QString& Doc)
{
    if (Doc.size() == cpfLength)
        return QString(Doc).insert(9, '-').insert(6, '.').insert(3, '.');
    if (Doc.size() == cnpjLength)
        return QString(Doc).insert(12, '-').insert(8, '/').insert(5, '.').insert(2, '.');
    return {};
}

} // namespace quorvan
