#pragma once

#include <QList>
#include <QString>

/// PDF files put together page by page, for the documents that join a record sheet with others.
namespace quorvan::documents {

/// Pages of one file, in their order.
struct PaginasDe {
    QString arquivo;
    int primeira = 0; ///< From 0.
    int quantas = -1; ///< -1: to the end of the file.
};

/// Writes the pages as one PDF at the destination. Any thread. Throws files::Failure with the reason.
void juntaPdf(const QList<PaginasDe>& pecas, const QString& destino);

} // namespace quorvan::documents
