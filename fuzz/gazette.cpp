// The text of a gazette's publication, as the viewer hands it over: the excerpt for the progress-type search is
// bounded, tidy and, for a short text, the whole text; the gazette's name comes from one of the first sixteen lines.
#include "fuzz.h"
#include "publications/rules.h"
#include "shared/text.h"

using namespace quorvan;
using namespace quorvan::publications;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Short inputs are repeated so that the cut of long texts is reached too.
    const QString pedaco = textOf(data, size);
    const QString texto =
        size > 0 && data[0] % 2 ? pedaco.repeated(3000 / std::max<qsizetype>(pedaco.size(), 1) + 1) : pedaco;

    const QString excerto = textoParaAndamento(texto);
    FUZZ_CHECK(excerto.size() <= 2000 + 1 + 1600);
    FUZZ_CHECK(excerto == excerto.trimmed() && !excerto.contains(u"  "));
    // Valid text stays valid: no half of a pair of code units is left.
    FUZZ_CHECK(QString::fromUtf8(excerto.toUtf8()) == excerto);
    if (texto.size() <= 2900)
        FUZZ_CHECK(excerto == RemoveEspacos(texto).trimmed() && textoParaAndamento(excerto) == excerto);

    if (const std::optional<QString> diario = diarioDe(texto)) {
        const QStringList linhas = quebrasLf(texto).split(u'\n').mid(0, 16);
        FUZZ_CHECK(std::any_of(linhas.cbegin(), linhas.cend(), [&](const QString& linha) {
            return linha.contains(u"Diário Pesquisado:") && linha.trimmed().endsWith(*diario);
        }));
        FUZZ_CHECK(!diario->contains(u'\n') && *diario == diario->trimmed());
    }
    return 0;
}
