#include "publications/discards.h"

#include "files/publicacao.h"
#include "publications/widgets.h"
#include "shared/background.h"
#include "shared/messages.h"
#include "shared/session.h"

namespace quorvan::publications {

Descartes::Descartes(QObject* parent)
    : QObject(parent)
{
}

void Descartes::registra(const QString& nome, const QString& texto, const std::optional<QDate>& data)
{
    // The log holds what was shown, and a NUL is never shown.
    m_descartes.insert(nome, {QString(texto).remove(QChar(0)), data});
}

void Descartes::terminado(const QString& nome, bool removido)
{
    const std::optional<Descarte> descarte =
        m_descartes.contains(nome) ? std::optional(m_descartes.take(nome)) : std::nullopt;
    if (!descarte)
        return;
    if (!removido) {
        // The blob may be gone with only the answer lost: the next mirroring tells.
        m_incertos.insert(nome, *descarte);
        return;
    }
    emit saiuDaCaixa();
    registraRemocao(nome, *descarte);
}

void Descartes::confirma(const QStringList& naCaixa)
{
    for (const auto& [nome, descarte] : std::exchange(m_incertos, {}).asKeyValueRange()) {
        if (!naCaixa.contains(nome))
            registraRemocao(nome, descarte);
    }
}

void Descartes::registraRemocao(const QString& nome, const Descarte& descarte)
{
    emit descartado();
    // The discard is done, so its log is written also when the window closes at once: on a worker of its own, which
    // the window neither waits for nor cancels. The session waits for it as it ends.
    background::run([pool = Session::current().pool(), nome, descarte] {
        try {
            const db::Pool::Lease db = pool->acquire();
            files::LogPublicacao(*db, nome, descarte.texto, descarte.data, -1);
        } catch (const std::exception& error) {
            background::post([motivo = QString::fromUtf8(error.what())] {
                messages::warn(topico,
                               "A publicação foi descartada, mas o registro do descarte não foi gravado.\n" + motivo);
            });
        }
    });
}

} // namespace quorvan::publications
