#include "shared/extenso.h"

#include "shared/messages.h"

// Offices' documents rely on this wording, its odd commas and blanks included.
namespace quorvan {

namespace {

constexpr const char* Unidades[] = {"", "Um", "Dois", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
constexpr const char* Dez[] = {"Dez",    "Onze",      "Doze",      "Treze",   "Quatorze",
                               "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
constexpr const char* Dezenas[] = {"",          "Dez",      "Vinte",   "Trinta",  "Quarenta",
                                   "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
constexpr const char* Centenas[] = {"",           "Cento",      "Duzentos",   "Trezentos",  "Quatrocentos",
                                    "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

/// 0 to 999; empty for 0.
QString MiniExtenso(int trio)
{
    if (trio == 100)
        return "Cem";

    const int dezena = trio / 10 % 10;
    QStringList palavras{Centenas[trio / 100]};
    if (dezena == 1)
        palavras << Dez[trio % 10];
    else
        palavras << Dezenas[dezena] << Unidades[trio % 10];
    palavras.removeAll(QString());
    return palavras.join(" e ");
}

QString reaisPorExtenso(int reais, bool comCentavos)
{
    const int milhares = reais / 1000;
    const int resto = reais % 1000;
    if (milhares == 0)
        return MiniExtenso(resto) + (resto == 1 ? " Real" : " Reais");
    if (resto == 0)
        return MiniExtenso(milhares) + " Mil Reais";
    return MiniExtenso(milhares) + " Mil, " + (resto < 10 || !comCentavos ? " e " : "") + MiniExtenso(resto) + " Reais";
}

} // namespace

QString extenso(db::Decimal valor)
{
    if (valor.isNegative() || valor > db::Decimal(999'999'99, 2)) {
        messages::warn("Aviso", "O valor está fora do intervalo permitido."
                                "O número deve ser maior ou igual a zero e menor que 999.999,99."
                                " Se não for corrigido o número não será escrito por extenso.");
        return {};
    }

    const auto [reais, centavos] = std::div(int((valor.rounded(2) * db::Decimal(100)).integerPart()), 100);
    QStringList partes;
    if (reais > 0)
        partes << reaisPorExtenso(reais, centavos > 0);
    if (centavos > 0)
        partes << MiniExtenso(centavos) + (centavos == 1 ? " Centavo" : " Centavos");
    return partes.isEmpty() ? QString() : partes.join(", e ") + '.';
}

} // namespace quorvan
