#pragma once

#include "attachments/config.h"
#include "caseentries/queries.h"

namespace quorvan::caseentries {

/// Of the area's message boxes.
inline constexpr auto topicoLancamento = "Lançamento";
// The entry editor's checks are captioned as in the windows that they come from.
inline constexpr auto topicoTarefa = "Tarefa";
inline constexpr auto topicoProcesso = "Edição de Processo";
inline constexpr auto topicoAndamento = "Andamento";

Natureza naturezaDe(const QString& sigla);

/// "Definir como guia": the entry's Cod_Arquivo. Removing the file clears it, and the principal file of an upload too.
attachments::Principal guiaDoLancamento();

/// "05/03/2025 - Audiência - Audiência de conciliação"
QString textoDaOrigem(QDate data, const QString& grupo, const QString& tipo);

/// (hours + minutes / 60) × hourly value, exact to the cent: the minutes are counted before the division, which
/// rounds half away from zero once. Throws std::overflow_error for an amount that does not fit.
db::Decimal totalDoHonorario(int horas, int minutos, db::Decimal valorHora);

/// The tags that an hourly fee adds to its extra information, after those of its fields: the hours and minutes as
/// their boxes show them.
QString tagsDoHonorario(const QString& horas, const QString& minutos, const QString& valorHora);

/// The extra information without the items of an hourly fee; a field's value keeps whatever it holds.
QString semTagsDoHonorario(const QString& infoAdicional);

/// The routine to select: the stored one when the type still offers it, else the preferred one of lowest key, else
/// the first. -1 for none.
qsizetype roteiroProposto(const QList<Roteiro>& roteiros, int codGuardado);

/// The removal question for that many entries, in its two wordings.
QString perguntaRemocao(qsizetype quantos);

/// The nature's own words for an amount that is missing or below 1,00.
QString recusaDoValor(Natureza natureza);

/// The stopwatch's time, as it is shown and kept.
struct Tempo {
    int h = 0;
    int m = 0;
    int s = 0;

    /// The most hours that a measurement counts, well over a year: the clock stops there.
    static constexpr int horasMaximas = 9999;

    /// "hh:mm:ss", with more digits for the hours where they need them.
    QString texto() const;
    /// One second more, or the same time at the most that it counts.
    Tempo seguinte() const;
    /// None for a text that is not such a time, or one of more hours than a measurement counts.
    static std::optional<Tempo> de(const QString& texto);
    bool operator==(const Tempo&) const = default;
};

} // namespace quorvan::caseentries
