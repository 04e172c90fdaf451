#include "progress/protocol.h"

#include "attachments/queries.h"
#include "progress/rules.h"
#include "shared/rights.h"
#include "shared/runner.h"

namespace quorvan::progress {

namespace {

QList<AbreProtocolo::Documento> documentosDe(db::Connection& db, int codAndamento)
{
    QList<AbreProtocolo::Documento> documentos;
    for (const attachments::Anexo& arquivo : attachments::listaAnexos(db, {tabelaAndamento.nome, codAndamento})) {
        if (serveParaProtocolo(arquivo))
            documentos.append(
                {arquivo.codigo, arquivo.caminho, arquivo.tipo.nome, papelNoProtocolo(db, arquivo.codigo)});
    }
    return documentos;
}

AbreProtocolo leEstado(db::Connection& db, int codPasta, int codAndamento, const Protocolo& protocolo)
{
    const records::NumeroDoCaso numero = numeroDoProtocolo(db, codPasta, codAndamento);
    return {.codAndamento = codAndamento,
            .documentos = documentosDe(db, codAndamento),
            .nProtocolo = protocolo.status ? protocolo.codigoDigi : "Nº Pendente",
            .situacao = situacaoDe(protocolo),
            .locais = locaisDeProtocolo(db),
            .codLocal = protocolo.codLocal,
            .CodNumero = numero.codigo,
            .numero = numero.texto};
}

} // namespace

std::optional<AbreProtocolo> preparaProtocolo(int codPasta, const records::Andamento& andamento)
{
    const int codigo = andamento.codigo;
    if (!RegrasEdicao("Db_Protocolo", codigo) || !RegrasUsuario(Regra::EnviarEmail, codigo))
        return std::nullopt;
    const auto protocolo = readNow(topico, [codigo](db::Connection& db) { return leProtocolo(db, codigo); });
    if (!protocolo
        || !RegrasUsuario(situacaoDe(*protocolo).pendente ? Regra::AbrirProtocoloPendente : Regra::AbrirProtocolo,
                          codigo))
        return std::nullopt;
    if (!andamento.permiteProtocolo) {
        messages::warn(topico, "Não é permitido gerar protocolo para esse tipo de andamento, verifique!");
        return std::nullopt;
    }

    auto estado = readNow(topico, [&](db::Connection& db) { return leEstado(db, codPasta, codigo, *protocolo); });
    if (!estado)
        return std::nullopt;
    if (estado->documentos.isEmpty()) {
        messages::warn("Protocolo", "Adicione um arquivo (DOC, DOCX ou PDF) para gerar o protocolo!\n"
                                    "Lembre-se, Protocolo digital deve ser apenas o formato PDF.");
        return std::nullopt;
    }
    garantePeticao(estado->documentos);
    return estado;
}

} // namespace quorvan::progress
