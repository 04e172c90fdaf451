#include "inbox/panel.h"

#include "files/inbox.h"
#include "inbox/queries.h"
#include "inbox/viewer.h"
#include "shared/session.h"

#include <QFile>

// The watch of the container while the panel is visible: what others add, remove or make private comes and goes.
namespace quorvan::inbox {

/// What one look at the container found, against the list as it was when the look began.
struct InboxPanel::Sondagem {
    quint64 geracao = 0;
    QString mostrado; ///< On screen when the look began: only its owner's name was read.
    struct Particular {
        QString nome; ///< The public document of the list.
        QString dono; ///< Who made it private: a name when the document was on screen.
    };
    QList<Particular> particulares;
    QStringList removidos;
    QStringList novos; ///< Mirrored already, in the container's order.
};

void InboxPanel::sonda()
{
    if (m_sondagem.isRunning() || m_ocupado > 0 || !isVisible())
        return;
    const auto store = Session::current().store();
    const auto pool = Session::current().pool();
    const int codUser = codUsuario();
    const QString container = m_instancia.container;
    const QStringList lista = m_arquivos;
    const QString mostrado = atual();
    const quint64 geracao = m_geracao;
    m_sondagem.startTask(
        [=](std::stop_token) {
            Sondagem sondagem{.geracao = geracao, .mostrado = mostrado};
            QList<storage::BlobInfo> listados;
            try {
                listados = store->list(container);
            } catch (const storage::Error& error) {
                if (error.kind() != storage::Error::Kind::ContainerNotFound)
                    throw;
            }
            QStringList visiveis;
            QHash<QString, int> tornadosParticulares; // public twin -> owner
            for (const storage::BlobInfo& blob : listados) {
                const std::optional<files::Marca> marca = files::marcaDe(blob.name);
                if (!files::nomeAceito(blob.name) || !marca)
                    continue;
                if (!marca->codUser || *marca->codUser == codUser)
                    visiveis << blob.name;
                else
                    tornadosParticulares.insert(files::nomeComMarca(blob.name, {}), *marca->codUser);
            }
            for (const QString& nome : lista) {
                if (visiveis.contains(nome))
                    continue;
                if (const auto dono = tornadosParticulares.constFind(nome); dono != tornadosParticulares.cend()) {
                    const QString quem = nome == mostrado ? nomeDoUsuario(*pool->acquire(), *dono) : QString();
                    sondagem.particulares << Sondagem::Particular{nome, quem};
                } else {
                    sondagem.removidos << nome;
                }
            }
            for (const QString& nome : visiveis) {
                if (lista.contains(nome))
                    continue;
                const storage::BlobId blob{container, nome};
                if (!QFile::exists(files::copiaLocal(blob)))
                    store->download(blob, files::copiaLocal(blob));
                sondagem.novos << nome;
            }
            return sondagem;
        },
        [this](const Sondagem& sondagem) {
            m_sondagemFalhou = false;
            aplica(sondagem);
        },
        [this](const QString& error) {
            // Told once, until a look succeeds again; the watch goes on.
            if (!std::exchange(m_sondagemFalhou, true))
                messages::warn("Aviso", "Não foi possível verificar os arquivos da nuvem.\n" + error);
        });
}

void InboxPanel::aplica(const Sondagem& sondagem)
{
    // The list changed, or another document came on screen, while the container was read: the next look reads it again.
    if (sondagem.geracao != m_geracao || sondagem.mostrado != atual() || m_ocupado > 0)
        return;
    // Nobody looks again while a message box waits in the middle.
    ++m_ocupado;
    const auto fim = qScopeGuard([this] { --m_ocupado; });
    const QString mostrado = atual();
    bool saiuOMostrado = false;
    for (const Sondagem::Particular& particular : sondagem.particulares) {
        if (particular.nome == mostrado) {
            saiuOMostrado = true;
            m_viewer->clear();
            messages::warn("Aviso", "Este Arquivo foi nomeado como particular pelo usuario " + particular.dono
                                        + ".\nVocê não tem mais permissão para visualiza-lo.");
        }
        retira(particular.nome);
    }
    for (const QString& nome : sondagem.removidos) {
        if (nome == mostrado) {
            saiuOMostrado = true;
            m_viewer->clear();
            messages::warn("Aviso", "Este Arquivo foi removido da nuvem.\nVocê não pode mais visualiza-lo.");
        }
        retira(nome);
    }
    const bool estavaVazia = m_arquivos.isEmpty();
    if (!sondagem.novos.isEmpty()) {
        ++m_geracao;
        m_arquivos << sondagem.novos;
    }
    if (saiuOMostrado || (estavaVazia && !m_arquivos.isEmpty()))
        verificaArquivo();
    else
        mostraPosicao();
}

} // namespace quorvan::inbox
