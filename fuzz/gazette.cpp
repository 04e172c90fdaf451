// The text of a gazette's publication, as the viewer hands it over: the excerpt for the progress-type search is
// bounded, tidy and, for a short text, the whole text; the gazette's name is the rest of a labelled line among the
// first sixteen, as it stands.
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

    // The gazette is the rest of the last of the first sixteen lines that has the label, after that line's first
    // colon, blanks included; without such a line there is none.
    const QStringList linhas = quebrasLf(texto).split(u'\n').mid(0, 16);
    const auto rotulada = std::find_if(linhas.crbegin(), linhas.crend(),
                                       [](const QString& linha) { return linha.contains(u"Diário Pesquisado:"); });
    const std::optional<QString> diario = diarioDe(texto);
    FUZZ_CHECK(diario.has_value() == (rotulada != linhas.crend()));
    if (diario) {
        const QString antes = rotulada->left(rotulada->size() - diario->size());
        FUZZ_CHECK(rotulada->endsWith(*diario) && antes.endsWith(u':') && antes.count(u':') == 1);
        FUZZ_CHECK(!diario->contains(u'\n'));
    }
    return 0;
}
