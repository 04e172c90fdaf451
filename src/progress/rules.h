#pragma once

#include "attachments/anexo.h"
#include "attachments/config.h"
#include "progress/queries.h"

namespace quorvan::progress {

/// Of the area's message boxes.
inline constexpr auto topico = "Andamento";

/// An entry that has files always has a principal one.
attachments::Principal arquivoPrincipal();

/// "Processual - Judicial - Sentença"
QString textoDoTipo(const records::Andamento& andamento);

QString assuntoDoEmail(const records::Andamento& andamento);
QString perguntaRemocao(qsizetype quantos);
QString perguntaMescla(const records::Andamento& destino, qsizetype quantos);

/// Whether the file can be a protocol's petition or one of its annexes.
bool serveParaProtocolo(const attachments::Anexo& arquivo);

/// Makes the first document the petition when none is. There must be at least one.
void garantePeticao(QList<AbreProtocolo::Documento>& documentos);

AbreProtocolo::Situacao situacaoDe(const Protocolo& protocolo);

} // namespace quorvan::progress
