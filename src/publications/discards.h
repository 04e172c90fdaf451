#pragma once

#include <QDate>
#include <QHash>
#include <QObject>

#include <optional>

namespace quorvan::publications {

/// The discards of publications: what each showed as it was discarded, logged once its blob is gone. A removal whose
/// answer went missing is settled by the next mirroring.
class Descartes : public QObject {
    Q_OBJECT

public:
    explicit Descartes(QObject* parent);

    /// Keeps what the publication shows as its removal starts. An unreadable progress date is kept as none.
    void registra(const QString& nome, const QString& texto, const std::optional<QDate>& data);
    /// The removal of that publication ended; one that failed may have gone with only its answer lost.
    void terminado(const QString& nome, bool removido);
    /// Logs the discards whose removal went unanswered and whose blob the inbox no longer holds.
    void confirma(const QStringList& naCaixa);

signals:
    /// A discarded publication left the inbox.
    void saiuDaCaixa();
    /// A discard is counted, and its log is being written.
    void descartado();

private:
    struct Descarte {
        QString texto;
        std::optional<QDate> data;
    };
    void registraRemocao(const QString& nome, const Descarte& descarte);

    QHash<QString, Descarte> m_descartes;
    /// Discards whose removal failed, perhaps with only its answer lost.
    QHash<QString, Descarte> m_incertos;
};

} // namespace quorvan::publications
