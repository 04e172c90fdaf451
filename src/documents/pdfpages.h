#pragma once

#include <QList>
#include <QString>

#include <stop_token>

/// PDF files put together page by page, for the documents that join a record sheet with others.
namespace quorvan::documents {

/// Pages of one file, in their order.
struct PaginasDe {
    QString arquivo;
    int primeira = 0; ///< From 0.
    int quantas = -1; ///< -1: to the end of the file.
};

/// Writes the pages as one PDF at the destination. Any thread. Throws files::Failure with the reason, also when the
/// files cannot be read within the installation's limit, or the stop is asked first (as when a job is cancelled).
void juntaPdf(const QList<PaginasDe>& pecas, const QString& destino, const std::stop_token& stop = {});

} // namespace quorvan::documents
