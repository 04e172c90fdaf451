#include "reports/rotinarun.h"

#include "fieldform/engine/fieldpanel.h"
#include "files/uploads.h"
#include "reports/rotinafiles.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/questions.h"
#include "shared/requests/documentjobs.h"
#include "shared/session.h"
#include "ui/grid/resultgrid.h"

#include <QEventLoop>
#include <QToolButton>

namespace quorvan::reports {

namespace {

QString deN(const QString& texto, int posicao, int total)
{
    return QString("%1%2 de %3").arg(texto).arg(posicao).arg(total);
}

/// Waits, handling events, until every job started under it has answered.
struct Espera {
    QEventLoop loop;
    qsizetype pendentes = 0;

    void inicia() { ++pendentes; }

    void terminou()
    {
        if (--pendentes == 0)
            loop.quit();
    }

    void aguarda()
    {
        if (pendentes > 0)
            loop.exec();
    }
};

} // namespace

/// The form's own checks, some of which the database answers, before anything is taken for the run.
bool TFrmZuntCamposRotina::setaDadosArray()
{
    return m_campos->validaCampos();
}

bool TFrmZuntCamposRotina::executa()
{
    if (m_executando)
        return false;
    if (m_execucao && m_execucao->incerta)
        return retoma();
    m_confirmar->setFocus(); // An input tidies its text when it is left.
    if (!setaDadosArray())
        return false;

    ui::ResultGrid* grid = m_chamador.grid;
    const QList<int> selecionadas = grid ? grid->selectedRows() : QList<int>();
    if (selecionadas.isEmpty()) {
        messages::warn(topicoDoModo(m_chamador.modo), "Nenhuma informação Selecionada");
        return false;
    }
    if (grid->rows().indexOf("Mostra_Log_Hide") < 0) {
        messages::warn("Aviso", "Não foi possivel encontrar o campo MOSTRA_LOG_HIDE, verifique a função de busca.");
        return false;
    }

    Execucao execucao;
    for (const int row : selecionadas)
        execucao.linhas.append(grid->rows()[row]);
    execucao.focada = grid->focusedRecord();
    execucao.valores = valoresDaRotina(*m_campos);
    if (m_arquivos) {
        for (const attachments::Anexo& anexo : m_arquivos->anexos()) {
            if (!anexo.ativo || anexo.isGuardado())
                continue;
            // In the order in which they were added.
            if (const ModeloEscolhido* modelo = m_arquivos->modeloDe(anexo))
                execucao.modelos.prepend({*modelo, anexo.tipo.codigo});
            else
                execucao.anexos.prepend(anexo);
        }
    }

    m_executando = true;
    m_confirmar->setEnabled(false);
    m_campos->setEnabled(false);
    if (m_arquivos)
        m_arquivos->setEnabled(false);
    m_execucao = std::make_unique<Execucao>(std::move(execucao));
    progresso("Coletando informações, Aguarde...");
    return executaDesde(0);
}

bool TFrmZuntCamposRotina::executaDesde(int desde)
{
    m_executando = true;
    m_confirmar->setEnabled(false);
    for (int posicao = desde; posicao < m_execucao->linhas.size(); ++posicao) {
        if (!executaLinha(*m_execucao, posicao)) {
            // The input stays locked: the run goes on from this row once the database tells.
            m_executando = false;
            m_confirmar->setEnabled(true);
            progresso(deN("alteração não confirmada, ", posicao + 1, int(m_execucao->linhas.size())));
            return TransacaoIncerta::avisa(topicoDoModo(m_chamador.modo), "Confirmar");
        }
    }
    termina(*m_execucao);
    return true;
}

std::optional<bool> TFrmZuntCamposRotina::confereIncerta()
{
    Execucao::Incerta& incerta = *m_execucao->incerta;
    const std::optional<bool> gravada = incerta.transacao.confere(topicoDoModo(m_chamador.modo));
    if (gravada) {
        const Execucao::Incerta resolvida = std::move(*std::exchange(m_execucao->incerta, std::nullopt));
        if (*gravada)
            concluiLinha(*m_execucao, resolvida.posicao, resolvida.resposta);
    }
    return gravada;
}

bool TFrmZuntCamposRotina::retoma()
{
    const int posicao = m_execucao->incerta->posicao;
    const std::optional<bool> gravada = confereIncerta();
    if (!gravada)
        return false;
    // A row that did not go through runs again.
    return executaDesde(*gravada ? posicao + 1 : posicao);
}

void TFrmZuntCamposRotina::encerraIncerta()
{
    const int posicao = m_execucao->incerta->posicao;
    const QString inicio = m_execucao->linhas[posicao].optional("Mostra_Log_Hide").toString();
    const std::optional<bool> gravada = confereIncerta();
    if (!gravada) {
        m_execucao->log.append(inicio
                               + " - A conexão com o banco de dados foi perdida, e não foi possível "
                                 "confirmar a gravação.");
    } else if (!*gravada) {
        m_execucao->log.append(inicio + " - ERRO: a conexão com o banco de dados foi perdida antes da gravação.");
    }
    for (qsizetype resto = posicao + 1; resto < m_execucao->linhas.size(); ++resto)
        m_execucao->log.append(m_execucao->linhas[resto].optional("Mostra_Log_Hide").toString()
                               + " - ERRO: não executada.");
    escreveLog(*m_execucao);
}

bool TFrmZuntCamposRotina::executaLinha(Execucao& execucao, int posicao)
{
    const int total = int(execucao.linhas.size());
    const db::Row& linha = execucao.linhas[posicao];
    progresso(deN("Executando Alteração(ões), ", posicao + 1, total));
    try {
        Resposta resposta;
        const db::Statement procedimento =
            procedimentoDaLinha(m_chamador.modo, m_rotina.procedimento, execucao.valores, linha, execucao.focada);
        TransacaoIncerta transacao;
        bool gravada = false;
        {
            const db::Pool::Lease db = Session::current().pool()->acquire();
            gravada = transacao.executa(*db, [&] {
                resposta = respostaDe(db->query(procedimento));
                const bool comArquivos = resposta.feita && (!execucao.anexos.isEmpty() || !execucao.modelos.isEmpty());
                if (comArquivos && (resposta.codigo <= 0 || !db::isIdentifier(resposta.tabela))) {
                    throw db::Error(db::Error::Kind::Contract,
                                    "A rotina não informou o registro que recebe os arquivos.");
                }
                // The files that went with an earlier row are filed under this one too, in the same transaction.
                if (comArquivos && execucao.guardados) {
                    for (const Execucao::Guardado& guardado : *execucao.guardados)
                        db->execute(
                            vinculoDeArquivo(m_chamador.modo, resposta, guardado.codTpArquivo, guardado.caminho));
                }
            });
        }
        // The routine answered before its commit went unanswered: the row is neither done nor refused yet.
        if (!gravada) {
            execucao.incerta.emplace(Execucao::Incerta{posicao, std::move(resposta), std::move(transacao)});
            return false;
        }
        concluiLinha(execucao, posicao, resposta);
    } catch (const std::exception& error) {
        progresso(deN("erro na alteração, ", posicao + 1, total));
        execucao.log.append(linha.optional("Mostra_Log_Hide").toString()
                            + " - ERRO: " + QString::fromUtf8(error.what()).simplified());
    }
    return true;
}

/// After the row's transaction stands: its log line, and its files and models when the routine did its work.
void TFrmZuntCamposRotina::concluiLinha(Execucao& execucao, int posicao, const Resposta& resposta)
{
    const int total = int(execucao.linhas.size());
    QString log = execucao.linhas[posicao].optional("Mostra_Log_Hide").toString() + " - " + resposta.mensagem;
    if (!resposta.feita) {
        progresso(deN("erro na alteração, ", posicao + 1, total));
    } else {
        progresso(deN("Alteração feita, ", posicao + 1, total));
        if (!execucao.anexos.isEmpty() && !execucao.guardados && !enviaArquivos(execucao, resposta))
            log += " - ERRO: " + execucao.falhaEnvio;
        if (const QStringList falhas = geraModelos(execucao, resposta); !falhas.isEmpty())
            log += " - ERRO: documento(s) não gerado(s): " + falhas.join(", ");
    }
    execucao.log.append(log);
}

/// Stores the files for the record of the first row that succeeded and waits for them, so that the later rows can
/// point at what was stored. A file that failed is named in the row's log and goes with no later row.
bool TFrmZuntCamposRotina::enviaArquivos(Execucao& execucao, const Resposta& resposta)
{
    progresso("Aguardando rotina de arquivo ser concluida.");
    QList<Execucao::Guardado> guardados;
    QStringList falhas;
    Espera espera;
    const files::Origem origem{.tabela = resposta.tabela, .codigo = resposta.codigo, .modulo = m_chamador.modulo};
    for (const attachments::Anexo& anexo : std::as_const(execucao.anexos)) {
        espera.inicia();
        files::UploadFileComBD(
            {.origem = origem, .arquivo = anexo.caminho, .tipo = anexo.tipo, .principal = anexo.principal},
            {&espera.loop, [&, anexo](const files::Result& result) {
                 if (result)
                     guardados.append({result.caminho, anexo.tipo.codigo});
                 else
                     falhas.append(files::nomeDoArquivo(anexo.caminho));
                 espera.terminou();
             }});
    }
    espera.aguarda();
    execucao.guardados = guardados;
    if (falhas.isEmpty())
        return true;
    execucao.falhaEnvio = "arquivo(s) não enviado(s): " + falhas.join(", ");
    return false;
}

/// Has each model made for the row's record, and waits for the jobs so that the log tells which failed.
QStringList TFrmZuntCamposRotina::geraModelos(const Execucao& execucao, const Resposta& resposta)
{
    if (execucao.modelos.isEmpty())
        return {};
    if (!Navigation::canOpen<GeraDocumentoDoModelo>()) {
        QStringList titulos;
        for (const Execucao::Modelo& modelo : execucao.modelos)
            titulos.append(modelo.modelo.titulo);
        return titulos;
    }
    progresso("Aguardando rotina de arquivo ser concluida.");
    QStringList falhas;
    Espera espera;
    for (const auto& [modelo, codTpArquivo] : execucao.modelos) {
        espera.inicia();
        Navigation::open(GeraDocumentoDoModelo{.modelo = modelo,
                                               .tabelaOrigem = resposta.tabela,
                                               .codigoOrigem = resposta.codigo,
                                               .codTpArquivo = codTpArquivo,
                                               .modulo = m_chamador.modulo,
                                               .nomeArquivoUnico = m_nomeArquivoUnico,
                                               .janela = this,
                                               .terminado = {&espera.loop,
                                                             [&, titulo = modelo.titulo](bool feito) {
                                                                 if (!feito)
                                                                     falhas.append(titulo);
                                                                 espera.terminou();
                                                             }}},
                         this);
    }
    espera.aguarda();
    return falhas;
}

void TFrmZuntCamposRotina::escreveLog(const Execucao& execucao)
{
    progresso("Montando Log, aguarde...");
    const std::optional<QString> caminho = gravaLog(m_chamador.modo, execucao.log);
    m_progresso->clear();
    m_executando = false;
    if (caminho)
        rotinamensagemLOG(*caminho, palavraDoModo(m_chamador.modo));
}

void TFrmZuntCamposRotina::termina(Execucao& execucao)
{
    escreveLog(execucao);
    const QString palavra = palavraDoModo(m_chamador.modo);
    // The report may have gone while the run waited for its files, and its grid with it.
    if (rotinaMensagemAttGrid(palavra) && m_chamador.grid && m_chamador.recarrega)
        m_chamador.recarrega();
    finish();
}

} // namespace quorvan::reports
