#pragma once

#include <QStringList>

#include <functional>

class QMimeData;

/// Turns what was dropped into local files: those on disk, and those that a mail program offers by their bytes alone.
namespace quorvan::drop {

/// Why none of the files is taken, for the user.
struct Recusa {
    QString texto;
    QString topico = "Arquivo";
    bool informa = false; ///< A plain information rather than a warning.
};

/// A file that exists only in the drag's data.
struct Virtual {
    QString nome;
    QString formato;
};

/// What differs from one target to the next.
struct Regras {
    bool copia = true;          ///< Files on disk are copied to the temporary tree too.
    bool originalLivre = false; ///< A file that is held open is refused even though it could be copied.
    QList<Virtual> semNome;     ///< The formats that are taken without a name, and the name that each gets.
    QString textoFormatado;     ///< The refusal of formatted text.
    /// Of the refusals of a page of the Internet and of formatted text.
    Recusa formato{.topico = "Arquivo"};
    QString avisoEmUso; ///< The refusal of a file that cannot be read; "%1" stands for its path.

    /// Throws a Recusa for a file that is not wanted.
    std::function<void(const QString& nome, qint64 tamanho)> confere;
};

/// Answers with every file of the drop, which may hold none, or throws a Recusa and leaves nothing behind.
QStringList recebe(const QMimeData& data, const Regras& regras);

/// The reason follows the words "o arquivo" directly.
Recusa falha(const QString& motivo);

Recusa emUso(QString aviso, const QString& arquivo);

} // namespace quorvan::drop
