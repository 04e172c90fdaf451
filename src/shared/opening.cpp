/*
 * Hands a path to the desktop and explains a failure in terms the user can act on. The callbacks
 * passed to the shell hold the messages and capture by value, so they don't depend on this call's
 * locals.
 */
#include "shared/opening.h"

#include "platform/shell.h"
#include "shared/messages.h"

#include <QDir>
#include <QFileInfo>

namespace quorvan {

void abreComPrograma(const QString& caminho, const QString& topico)
{
    const QFileInfo arquivo(caminho);
    const QString nativo = QDir::toNativeSeparators(caminho);
    if (arquivo.isDir()) {
        platform::shellOpenFile(caminho, [=] { messages::warn(topico, "Não foi possível abrir a pasta " + nativo); });
        return;
    }
    platform::shellOpenFile(caminho, [=] {
        const QString pasta = arquivo.absolutePath();
        // Looked up only after the failure, to tell a missing file from one that no program
        // opened.
        if (!QFileInfo::exists(caminho))
            return messages::warn(topico, "Não foi possível abrir " + nativo + ": o arquivo não foi encontrado.");
        if (messages::confirm(topico, "Não foi possível abrir " + nativo
                                          + ": nenhum programa deste computador o abriu.\n\nDeseja abrir a pasta "
                                            "em que ele está?"))
            platform::shellOpenFile(pasta, [=] {
                messages::warn(topico, "Não foi possível abrir a pasta " + QDir::toNativeSeparators(pasta));
            });
    });
}

} // namespace quorvan
