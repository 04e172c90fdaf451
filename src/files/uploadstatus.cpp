/*
 * Turns the state of a sending into a text and a label role, which mostraEnvio() applies together.
 */
#include "files/uploadstatus.h"

#include "ui/theme.h"

#include <QLabel>

namespace quorvan::files {

void mostraEnvio(QLabel* label, const Digitalizar::Envio& envio)
{
    using Estado = Digitalizar::Envio::Estado;
    // The return type is spelled out because it cannot be deduced from the braced lists that the
    // branches return.
    const auto [texto, papel] = [&]() -> std::pair<QString, const char*> {
        switch (envio.estado) {
        case Estado::Enviando:
            return {QString("Enviando %1 arquivo(s)...").arg(envio.arquivos), "caption"};
        case Estado::Enviado:
            return {QString("%1 arquivo(s) enviado(s).").arg(envio.arquivos), "captionSuccess"};
        case Estado::Cancelado:
            return {"Envio cancelado.", "captionError"};
        case Estado::Falhou:
            // Failure shares the return below the switch, which adds the reason.
            break;
        }
        return {"Envio não concluído: " + envio.motivo, "captionError"};
    }();
    label->setText(texto.section('\n', 0, 0));
    label->setToolTip(texto);
    ui::setRole(label, papel);
    label->show();
}

} // namespace quorvan::files
