/*
 * Reads from the directory database which release is on offer and which files belong to it, and
 * turns the rows into plain structures.
 */
#include "app/update/queries.h"

namespace quorvan::app {

namespace {

constexpr char aplicacao[] = "VCL";

QDateTime dataDe(const db::Value& value)
{
    if (value.type() != db::Type::Text)
        return value.toDateTime();
    // Day comes first, and the format must match the whole text, so a time such as "8:07" without
    // seconds fails the first format and fits the second.
    for (const char* format : {"d/M/yyyy H:m:s", "d/M/yyyy H:m", "d/M/yyyy"}) {
        if (const QDateTime data = QDateTime::fromString(value.toString().simplified(), format); data.isValid())
            return data;
    }
    return {};
}

} // namespace

Versao BuscaVersao(db::Connection& directory)
{
    const db::Rows rows = directory.query({"select versao, Link, blob, AccountKey1, AccountKey2, IP_ServidorServico, "
                                           "PortaServico from Sys_Versao where nome = ?",
                                           {QString(aplicacao)}});
    if (rows.isEmpty())
        throw db::Error(db::Error::Kind::Contract, "Falha ao Buscar a Versão no Servidor.");
    const db::Row row = rows.first();
    // Taken by position in the select list: 2 is blob and 3 is AccountKey1.
    return {row[0].toString().trimmed(), row[2].toString(), row[3].toString()};
}

QList<ArquivoListado> BuscaArquivo(db::Connection& directory)
{
    QList<ArquivoListado> arquivos;
    // Columns 1 to 3 are used by position, so the column order matters.
    for (const db::Row& row : directory.query({"select * from Vrel.Sys_ListaArquivosVCL"}))
        arquivos.append({row[1].toString(), row[2].toString(), dataDe(row[3])});
    return arquivos;
}

} // namespace quorvan::app
