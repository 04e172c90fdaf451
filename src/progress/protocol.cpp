/*
 * Decides whether the protocol of an entry can be opened and, if so, gathers the state for its
 * window. preparaProtocolo() checks the user's right, then the entry's type, then its documents,
 * and the first obstacle ends it with a topic and a warning. Documents, places and number are read
 * only after the first two checks have passed.
 */
#include "progress/protocol.h"

#include "attachments/queries.h"
#include "progress/rules.h"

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
    // Without a status, whether the row is missing or its status is null, the number reads "Nº
    // Pendente".
    return {.codAndamento = codAndamento,
            .documentos = documentosDe(db, codAndamento),
            .nProtocolo = protocolo.status ? protocolo.codigoDigi : "Nº Pendente",
            .situacao = situacaoDe(protocolo),
            .locais = locaisDeProtocolo(db),
            .codLocal = protocolo.codLocal,
            .codNumero = numero.codigo,
            .numero = numero.texto};
}

} // namespace

QList<Pergunta> direitosDoProtocolo(const records::Andamento& andamento)
{
    return {regraEdicao("Db_Protocolo", andamento.codigo), regraUsuario(Regra::EnviarEmail, andamento.codigo)};
}

PreparoProtocolo preparaProtocolo(db::Connection& db, int codPasta, const records::Andamento& andamento)
{
    const int codigo = andamento.codigo;
    const Protocolo protocolo = leProtocolo(db, codigo);
    // The status picks the right, so the protocol is read first: "PENDENTE" asks for
    // AbrirProtocoloPendente, and another status or none asks for AbrirProtocolo.
    const Regra regra = situacaoDe(protocolo).pendente ? Regra::AbrirProtocoloPendente : Regra::AbrirProtocolo;
    if (const Permissao permissao = consultaRegra(db, regra, codigo); !permissao)
        return {.topico = regraUsuario(regra, codigo).topico, .aviso = permissao.motivo};
    if (!andamento.permiteProtocolo)
        return {.topico = topico, .aviso = "Não é permitido gerar protocolo para esse tipo de andamento, verifique!"};

    AbreProtocolo estado = leEstado(db, codPasta, codigo, protocolo);
    // Has to precede garantePeticao(), which may write to the first document and so needs one.
    if (estado.documentos.isEmpty()) {
        return {.topico = "Protocolo",
                .aviso = "Adicione um arquivo (DOC, DOCX ou PDF) para gerar o protocolo!\n"
                         "Lembre-se, Protocolo digital deve ser apenas o formato PDF."};
    }
    garantePeticao(estado.documentos);
    return {.pedido = std::move(estado)};
}

} // namespace quorvan::progress
