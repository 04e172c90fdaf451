/*
 * Turns plain values into the texts, amounts and choices that the entry windows show or store,
 * without touching the database or keeping state between calls. An hourly fee is computed here in
 * integer arithmetic, and its hours, minutes and value are written as tags that a companion
 * function can strip again. The stopwatch's time is a value type whose text form and parser agree,
 * so a time survives being written and read back.
 */
#include "caseentries/rules.h"

#include "fieldform/engine/taggedtext.h"
#include "shared/formats.h"

#include <QRegularExpression>

#include <stdexcept>

namespace quorvan::caseentries {

Natureza naturezaDe(const QString& sigla)
{
    // Case and outer spaces don't matter: " custa " gives Custa. An unknown or empty sigla gives
    // Nenhuma.
    static const QHash<QString, Natureza> naturezas{{"CUSTA", Natureza::Custa},
                                                    {"DESPESA", Natureza::Despesa},
                                                    {"REEMBOLSO", Natureza::Reembolso},
                                                    {"HONORARIO", Natureza::Honorario}};
    return naturezas.value(sigla.trimmed().toUpper(), Natureza::Nenhuma);
}

attachments::Principal guiaDoLancamento()
{
    return {.coluna = "Cod_Arquivo", .colunaChave = tabelaLancamento.colunaChave, .legenda = "Definir como Guia"};
}

QString textoDaOrigem(QDate data, const QString& grupo, const QString& tipo)
{
    // An empty part still leaves its separator, so the text keeps three positions.
    return QStringList{formatDate(data), grupo, tipo}.join(" - ");
}

db::Decimal totalDoHonorario(int horas, int minutos, db::Decimal valorHora)
{
    // Decimal has no division: the product of the minutes and the value, read as an integer of its own scale,
    // is divided by 60 into cents.
    const db::Decimal produto = valorHora * db::Decimal(qint64(horas) * 60 + minutos);
    const int escala = produto.scale();
    const qint64 coeficiente = produto.toString().remove('.').toLongLong();
    qint64 divisor = 60;
    // Scale beyond two decimals goes into the divisor, and a missing one into the numerator, so
    // the quotient is in cents either way: a scale of 4 divides by 6000.
    for (int i = 2; i < escala; ++i)
        divisor *= 10;
    qint64 numerador = coeficiente;
    for (int i = escala; i < 2; ++i)
        numerador *= 10;
    if (std::abs(numerador) > std::numeric_limits<qint64>::max() / 2)
        throw std::overflow_error("Valor de honorário grande demais.");
    const qint64 sinal = numerador < 0 ? -1 : 1;
    // Integer division truncates toward zero, so half a divisor is added with the numerator's
    // sign. One minute at 0,30 has coefficient 30: (60 + 60) / 120 is 1, or 0,01.
    return db::Decimal((2 * numerador + sinal * divisor) / (2 * divisor), 2);
}

QString tagsDoHonorario(const QString& horas, const QString& minutos, const QString& valorHora)
{
    // One call with three arguments replaces them in a single pass, so a "%1" typed in a box stays
    // as typed.
    return QString("<Hora:Min>%1:%2</Hora:Min><Valor Hora>%3</Valor Hora>")
        .arg(horas.simplified(), minutos.simplified(), valorHora.simplified());
}

QString semTagsDoHonorario(const QString& infoAdicional)
{
    // Item by item: what a field's value holds is the user's, even where it reads as such a tag.
    QList<fieldform::TaggedItem> itens = fieldform::readTagged(infoAdicional);
    itens.removeIf([](const fieldform::TaggedItem& item) { return item.is("Hora:Min") || item.is("Valor Hora"); });
    return fieldform::writeTagged(itens);
}

qsizetype roteiroProposto(const QList<Roteiro>& roteiros, int codGuardado)
{
    qsizetype escolhido = -1;
    for (qsizetype i = 0; i < roteiros.size(); ++i) {
        // A stored match wins at once, even over a preferred routine already found; 0 means
        // nothing is stored. With preferred routines 7 and 3 followed by 9, a stored 9 gives index
        // 2 and a stored 0 gives index 1.
        if (codGuardado != 0 && roteiros[i].codigo == codGuardado)
            return i;
        if (roteiros[i].preferido && (escolhido < 0 || roteiros[i].codigo < roteiros[escolhido].codigo))
            escolhido = i;
    }
    return escolhido >= 0 || roteiros.isEmpty() ? escolhido : 0;
}

QString perguntaRemocao(qsizetype quantos)
{
    if (quantos > 1) {
        return QString("Deseja remover estes %1 lançamentos?\nLembre-se, O servidor irá mante-los por 20 dias\n"
                       "Caso continue excluido, será removido permanentemente!")
            .arg(quantos);
    }
    return "Deseja remover este Lancamento?\nLembre-se, Lançamento é Excluido permanentemente!";
}

QString recusaDoValor(Natureza natureza)
{
    switch (natureza) {
    case Natureza::Honorario:
        return "Insira um valor de Honorario valida!";
    case Natureza::Reembolso:
        return "Insira um valor de Reembolso valida!";
    case Natureza::Despesa:
        return "Insira um valor de Despesa valida!";
    case Natureza::Custa:
        return "Insira um valor de Custa valida!";
    case Natureza::Nenhuma:
        break;
    }
    return "Informe um Tp. de Lançamento valido, Verifique!";
}

QString Tempo::texto() const
{
    // Two is a least width, so 123 hours keep all their digits.
    return QString("%1:%2:%3").arg(h, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0')).arg(s, 2, 10, QChar('0'));
}

Tempo Tempo::seguinte() const
{
    // Without this stop the hours would pass the limit and the parser would refuse the text.
    if (h >= horasMaximas && m == 59 && s == 59)
        return *this;
    Tempo proximo = *this;
    if (++proximo.s == 60) {
        proximo.s = 0;
        if (++proximo.m == 60) {
            proximo.m = 0;
            ++proximo.h;
        }
    }
    return proximo;
}

std::optional<Tempo> Tempo::de(const QString& texto)
{
    static const QRegularExpression forma("^(\\d{2,}):([0-5]\\d):([0-5]\\d)$");
    const QRegularExpressionMatch lido = forma.match(texto.trimmed());
    // Stays false both when the form doesn't match and when the hours have too many digits for an
    // int.
    bool horasLidas = false;
    const int horas = lido.hasMatch() ? lido.captured(1).toInt(&horasLidas) : 0;
    if (!horasLidas || horas > horasMaximas)
        return std::nullopt;
    return Tempo{horas, lido.captured(2).toInt(), lido.captured(3).toInt()};
}

} // namespace quorvan::caseentries
