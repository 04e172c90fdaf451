// Codes that users paste from bank slips: cleaning leaves no separator, an amount has two decimals and shows as money
// that reads back, a bank slip's due date is a real day, and leaving the field again changes nothing more.
#include "kolm/boleto.h"
#include "fuzz.h"

using namespace quorvan;
using namespace quorvan::kolm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString codigo = textOf(data, size);
    QList<CampoBoleto> campos = {{"Vlr_Lcto", ""}, {"Dt_Vcto", ""}};
    const QDate hoje(2026, 12, 29);
    if (!preencheDoCodigo(codigo, campos, hoje))
        return 0;
    FUZZ_CHECK(limpaCodigo(codigo) == codigo);

    const LeituraBoleto leitura = leCodigo(codigo, hoje);
    if (leitura.valor) {
        FUZZ_CHECK(leitura.valor->scale() == 2);
        FUZZ_CHECK(parseDecimal(campos[0].texto) == leitura.valor);
    } else {
        FUZZ_CHECK(campos[0].texto.isEmpty());
    }
    if (codigo.size() == 47 && !leitura.vencimento.isEmpty())
        FUZZ_CHECK(parseDate(leitura.vencimento).has_value());
    FUZZ_CHECK(campos[1].texto == leitura.vencimento);

    const QList<CampoBoleto> antes = campos;
    const QString limpo = codigo;
    preencheDoCodigo(codigo, campos, hoje);
    FUZZ_CHECK(codigo == limpo);
    if (leitura.valor)
        FUZZ_CHECK(campos[0].texto == antes[0].texto);
    return 0;
}
