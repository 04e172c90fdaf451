#pragma once

#include <QByteArrayList>
#include <QStringList>

/// Addresses and header lines. Whatever text goes in, what comes out is ASCII and starts no header of its own.
namespace quorvan::files {

struct Envelope {
    QStringList para;
    QStringList cc;
    QStringList cco; ///< In no header.
    QString assunto;

    /// Each once.
    QStringList destinatarios() const;
};

bool isEndereco(const QString& texto);

/// What stands between commas or semicolons, valid or not; of "Name <address>", the address.
QStringList separaEnderecos(const QString& digitado);

/// The addresses must be valid.
QByteArrayList cabecalhos(const QString& nome, const QString& remetente, const Envelope& envelope);

QByteArrayList cabecalhosDoAnexo(const QString& nome);

} // namespace quorvan::files
