/*
 * Holds the fixed rules and wording for progress entries: their labels and questions, which files
 * can go into a protocol, and how a protocol's status is shown. Nothing here touches the database.
 */
#include "progress/rules.h"

#include "shared/formats.h"

namespace quorvan::progress {

namespace {

constexpr int folhaDeProtocolo = 14;

} // namespace

attachments::Principal arquivoPrincipal()
{
    return {.coluna = "Cod_Arquivo", .colunaChave = tabelaAndamento.colunaChave, .passaAdiante = true};
}

QString textoDoTipo(const records::Andamento& andamento)
{
    return QStringList{andamento.classe, andamento.grupo, andamento.tipo}.join(" - ");
}

QString assuntoDoEmail(const records::Andamento& andamento)
{
    return QString("%1 - %2(%3)").arg(andamento.grupo, andamento.tipo, andamento.classe);
}

QString perguntaRemocao(qsizetype quantos)
{
    const QString pergunta =
        quantos == 1 ? "Deseja remover este Andamento?\nLembre-se, O servidor irá mante-lo por 20 dias"
                     : QString("Deseja remover estes %1 andamentos?\nLembre-se, O servidor irá mante-los por 20 dias")
                           .arg(quantos);
    return pergunta + "\nCaso continue excluido, será removido permanentemente!";
}

QString perguntaMescla(const records::Andamento& destino, qsizetype quantos)
{
    // The count is made text first because this form of arg() takes strings only. It fills all
    // places in one pass, so a "%1" inside a type's name stays as it is.
    return QString("Deseja mesclar estes %1 andamentos?\nToda informação irá para o andamento: \n%2 - %3")
        .arg(QString::number(quantos), formatDate(destino.data), destino.tipo);
}

bool serveParaProtocolo(const attachments::Anexo& arquivo)
{
    // Upper case makes "brief.pdf" pass like "BRIEF.PDF".
    return arquivo.ativo && arquivo.tipo.codigo != folhaDeProtocolo
        && QStringList{".DOC", ".DOCX", ".PDF"}.contains(files::extensao(arquivo.caminho).toUpper());
}

void garantePeticao(QList<AbreProtocolo::Documento>& documentos)
{
    using Documento = AbreProtocolo::Documento;
    // The list must not be empty. With the roles Nenhum and Anexo, the first document becomes
    // Peticao; a list that already has a Peticao is unchanged.
    if (std::ranges::find(documentos, Documento::Papel::Peticao, &Documento::papel) == documentos.end())
        documentos.first().papel = Documento::Papel::Peticao;
}

AbreProtocolo::Situacao situacaoDe(const Protocolo& protocolo)
{
    constexpr QColor vermelho(255, 0, 0);
    if (!protocolo.status)
        return {"Protocolo não Gerado.", vermelho};
    // The last value sets `pendente`, by which preparaProtocolo() picks the right to ask for.
    if (protocolo.status == "PENDENTE")
        return {"Protocolo Pendente.", QColor(255, 174, 94), true};
    if (protocolo.status == "CANCELADO")
        return {"Protocolo Cancelado", vermelho};
    if (protocolo.status == "CONCLUIDO")
        return {"Protocolo Concluido.", QColor(0, 128, 0)};
    // An unknown status gets no text and does not count as pending.
    return {};
}

} // namespace quorvan::progress
