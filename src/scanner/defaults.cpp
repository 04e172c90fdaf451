/*
 * Keeps the last scanner choices as three text fields of one envelope file in the logs folder.
 */
#include "scanner/defaults.h"

#include "shared/envelope.h"
#include "shared/temptree.h"

namespace quorvan::scanner {

namespace {

QString arquivo()
{
    return tempFolder(TempFolder::Logs) + "/Scanner.inf";
}

} // namespace

std::optional<Padroes> LeDefault()
{
    // No record means no defaults, which callers must tell apart from defaults with empty fields.
    const std::optional<EnvelopeRecord> record = readEnvelope(arquivo());
    if (!record)
        return {};
    // A number other than 0 counts as true, so the "-1" written below does; missing or non-numeric
    // text reads as false.
    return Padroes{record->text("Scanner"), record->text("TipoDigi"), record->text("BitExibir").toInt() != 0};
}

void SalvaDefault(const Padroes& padroes)
{
    EnvelopeRecord record;
    record.setText("Scanner", padroes.scanner);
    record.setText("TipoDigi", padroes.tipoDigi);
    record.setText("BitExibir", padroes.exibirInterface ? "-1" : "0");
    writeEnvelope(arquivo(), record); // A convenience: failing to keep it must not stop a scan.
}

} // namespace quorvan::scanner
