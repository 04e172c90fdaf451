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

} // namespace quorvan::attachments
