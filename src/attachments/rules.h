#pragma once

#include "attachments/queries.h"

namespace quorvan::attachments {

QList<Direito> direitosDe(const Config& config, Acao acao);

/// One for each extension, and last the one that has them all.
QStringList filtrosDe(const QList<Extensao>& extensoes);

/// A file is looked up by the first four characters of its extension.
QString chaveDaExtensao(const QString& arquivo);
std::optional<Extensao> extensaoDe(const QString& arquivo, const QList<Extensao>& extensoes);

QString textoDaContagem(qsizetype quantos);

/// The refusal of a file larger than its limit. Both sizes are written as TamanhoArquivoFormatado() writes them,
/// unless the file would then not read as larger ("1024 bytes" and "1 KB", "10 KB" and "10 KB"): both are then bytes.
QString recusaDoTamanho(qint64 limite, qint64 tamanho);

} // namespace quorvan::attachments
