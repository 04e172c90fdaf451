/*
 * Runs the chosen routine for the selected grid rows, one after another, and writes a log at the
 * end. executa() checks the form, inicia() gathers the rows, values and files into m_execucao, and
 * executaDesde() passes from row to row until termina(). A row's statement runs in a transaction
 * on a worker; concluiLinha() then sees to its files and documents and logs it before the next row
 * starts. A commit without an answer pauses the run with incerta set, until retoma() settles it
 * and goes on or encerraIncerta() closes the run.
 */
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

#include <QLabel>
#include <QToolButton>

namespace quorvan::reports {

namespace {

// The position counts from 1, so callers pass the row's index plus one: index 1 of 5 rows gives
// "Alteração feita, 2 de 5".
QString deN(const QString& texto, int posicao, int total)
{
    return QString("%1%2 de %3").arg(texto).arg(posicao).arg(total);
}

/// What the routine of one row answered on its worker.
struct Linha {
    bool gravada = false; ///< False after a commit that went unanswered, or an error.
    Resposta resposta;
    // Comes back to the window with the answer, because confereIncerta() needs this same object to
    // ask later whether the commit went through.
    TransacaoIncerta transacao;
    std::optional<QString> erro;
};

} // namespace

bool TFrmZuntCamposRotina::executa()
{
    if (m_executando)
        return false;
    // An unsettled row comes before a new run: confirming again resumes the run that m_execucao
    // holds, with the values read when it began, and the form is not judged again.
    if (m_execucao && m_execucao->incerta) {
        retoma();
        return true;
    }
    m_confirmar->setFocus(); // An input tidies its text when it is left.
    // The form's own checks, then those that the database answers, before anything is taken for the run.
    if (!m_campos->prepareJudgement())
        return false;
    fieldform::FieldPanel::Judgement judgement = m_campos->judgement();
    // Set before the judgement starts, so that a second call while the database is answering
    // returns at the first check.
    ocupa(true);
    if (!judgement) {
        // inicia() returns nothing; when it refuses, it calls ocupa(false), and that is what the
        // caller sees as false.
        inicia();
        return m_executando;
    }
    // The judgement answers with a function: an empty one means that the form is accepted, any
    // other shows the refusal. The window is released before that function is called, so the user
    // can correct the input.
    m_trabalho.start(
        std::move(judgement),
        [this](const std::function<void()>& recusa) {
            if (!recusa)
                return inicia();
            ocupa(false);
            recusa();
        },
        [this](const QString& error) {
            ocupa(false);
            messages::error("Aviso", error);
        });
    return true;
}

// The flag and the button change together: the button stops the user's click, the flag stops any
// other call of executa().
void TFrmZuntCamposRotina::ocupa(bool executando)
{
    m_executando = executando;
    m_confirmar->setEnabled(!executando);
}

void TFrmZuntCamposRotina::inicia()
{
    // The selection is read again although the picker has checked it, since the grid may have
    // changed or gone while the form was open.
    ui::ResultGrid* grid = m_chamador.grid;
    const QList<int> selecionadas = grid ? grid->selectedRows() : QList<int>();
    if (selecionadas.isEmpty()) {
        ocupa(false);
        return messages::warn(topicoDoModo(m_chamador.modo), "Nenhuma informação Selecionada");
    }
    // This column supplies the text that begins each row's log entry, so its absence is refused
    // before any row runs.
    if (grid->rows().indexOf("Mostra_Log_Hide") < 0) {
        ocupa(false);
        return messages::warn("Aviso",
                              "Não foi possivel encontrar o campo MOSTRA_LOG_HIDE, verifique a função de busca.");
    }

    // From here on the run reads its rows, focused record, values and files from this object, not
    // from the grid or the form. It reaches m_execucao only after the checks above, so a refused
    // start leaves no run behind.
    Execucao execucao;
    for (const int row : selecionadas)
        execucao.linhas.append(grid->rows()[row]);
    execucao.focada = grid->focusedRecord();
    execucao.valores = valoresDaRotina(*m_campos);
    if (m_arquivos) {
        // The panel lists the newest file first, which adicionaModelo() also relies on, so
        // prepending turns C, B, A back into A, B, C. Inactive files and those already stored are
        // left out.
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

    m_campos->setEnabled(false);
    if (m_arquivos)
        m_arquivos->setEnabled(false);
    m_execucao = std::make_unique<Execucao>(std::move(execucao));
    progresso("Coletando informações, Aguarde...");
    executaDesde(0);
}

// Takes the place of a loop, since each row ends in a callback: for three rows it is called with
// 0, 1 and 2, and the call with 3 ends the run.
void TFrmZuntCamposRotina::executaDesde(int desde)
{
    ocupa(true);
    if (desde >= m_execucao->linhas.size())
        return termina();
    executaLinha(desde);
}

// Passes on one of three answers: true when the commit went through, false when it did not, and
// nothing when the database still cannot tell. In the last case incerta stays set, so the question
// can be asked again.
void TFrmZuntCamposRotina::confereIncerta(std::function<void(std::optional<bool>)> depois)
{
    m_execucao->incerta->transacao.confere(
        m_trabalho, topicoDoModo(m_chamador.modo), [this, depois = std::move(depois)](std::optional<bool> gravada) {
            if (gravada) {
                // Emptied before the callbacks run, because they may start a later row that sets
                // incerta anew, and because executa() would otherwise take the settled row for one
                // still pending.
                const Execucao::Incerta resolvida = std::move(*std::exchange(m_execucao->incerta, std::nullopt));
                if (*gravada) {
                    // Its files and models, which the run left for the answer, are its own.
                    return concluiLinha(resolvida.posicao, resolvida.resposta, [depois, gravada] { depois(gravada); });
                }
            }
            depois(gravada);
        });
}

// Goes on after an unanswered commit. With the second of five rows pending, posicao is 1: a
// confirmed commit continues at index 2, a commit that did not go through runs index 1 again.
void TFrmZuntCamposRotina::retoma()
{
    // Copied first, since confereIncerta() clears incerta before it calls back.
    const int posicao = m_execucao->incerta->posicao;
    ocupa(true);
    confereIncerta([this, posicao](std::optional<bool> gravada) {
        if (!gravada)
            return ocupa(false);
        // A row that did not go through runs again.
        executaDesde(*gravada ? posicao + 1 : posicao);
    });
}

// Closes a paused run instead of resuming it. The pending row is checked once more and logged by
// the answer, the rows after it are logged as not executed, and the window finishes without
// offering to reload the grid as termina() does. A confirmed row gets no entry here, because
// concluiLinha() has already logged it.
void TFrmZuntCamposRotina::encerraIncerta()
{
    const int posicao = m_execucao->incerta->posicao;
    const QString inicio = m_execucao->linhas[posicao].optional("Mostra_Log_Hide").toString();
    ocupa(true);
    confereIncerta([this, posicao, inicio](std::optional<bool> gravada) {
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
        // Still set when the database gave no answer; the run ends here, so nothing is left to
        // resume.
        m_execucao->incerta.reset();
        escreveLog(*m_execucao);
        finish();
    });
}

void TFrmZuntCamposRotina::executaLinha(int posicao)
{
    Execucao& execucao = *m_execucao;
    const int total = int(execucao.linhas.size());
    const db::Row& linha = execucao.linhas[posicao];
    progresso(deN("Executando Alteração(ões), ", posicao + 1, total));
    // One row's failure does not stop the run: it is logged and the next row starts. simplified()
    // folds line breaks into spaces, which keeps the entry on one line.
    const auto falhou = [this, posicao, total](const QString& erro) {
        progresso(deN("erro na alteração, ", posicao + 1, total));
        m_execucao->log.append(m_execucao->linhas[posicao].optional("Mostra_Log_Hide").toString()
                               + " - ERRO: " + erro.simplified());
        executaDesde(posicao + 1);
    };
    db::Statement procedimento;
    // Building the statement can throw for a single row's data; that row is then logged as failed
    // without going to the database.
    try {
        procedimento =
            procedimentoDaLinha(m_chamador.modo, m_rotina.procedimento, execucao.valores, linha, execucao.focada);
    } catch (const std::exception& error) {
        return falhou(QString::fromUtf8(error.what()));
    }
    const bool comArquivos = !execucao.anexos.isEmpty() || !execucao.modelos.isEmpty();
    m_trabalho.start(
        [modo = m_chamador.modo, procedimento, comArquivos, guardados = execucao.guardados](db::Connection& db) {
            Linha feita;
            try {
                feita.gravada = feita.transacao.executa(db, [&] {
                    feita.resposta = respostaDe(db.query(procedimento));
                    const bool vincula = comArquivos && feita.resposta.feita;
                    // Files need a record to belong to, so a routine that reports success with
                    // code 0, or with a table that is not an identifier, fails here, before the
                    // commit. A row that the routine refused is not tested, as it receives no
                    // files.
                    if (vincula && (feita.resposta.codigo <= 0 || !db::isIdentifier(feita.resposta.tabela))) {
                        throw db::Error(db::Error::Kind::Contract,
                                        "A rotina não informou o registro que recebe os arquivos.");
                    }
                    // The files that went with an earlier row are filed under this one too, in the same transaction.
                    if (vincula && guardados) {
                        // guardados is unset until enviaArquivos() has finished, so the first row
                        // done skips this and gets its files by upload after its commit.
                        for (const Execucao::Guardado& guardado : *guardados)
                            db.execute(vinculoDeArquivo(modo, feita.resposta, guardado.caminho));
                    }
                });
            } catch (const std::exception& error) {
                feita.erro = QString::fromUtf8(error.what());
            }
            return feita;
        },
        [this, posicao, total, falhou](Linha feita) {
            // Tested before gravada, which is false after an error too; the other order would
            // treat a plain failure as an unanswered commit.
            if (feita.erro)
                return falhou(*feita.erro);
            // The routine answered before its commit went unanswered: the row is neither done nor refused yet, and
            // the input stays locked: the run goes on from this row once the database tells.
            if (!feita.gravada) {
                m_execucao->incerta.emplace(
                    Execucao::Incerta{posicao, std::move(feita.resposta), std::move(feita.transacao)});
                // Enables the confirm button again, since pressing it is how the user resumes the
                // run.
                ocupa(false);
                progresso(deN("alteração não confirmada, ", posicao + 1, total));
                TransacaoIncerta::avisa(topicoDoModo(m_chamador.modo), "Confirmar");
                return;
            }
            // The next row waits for this one's files, because it links the stored paths that the
            // upload leaves in guardados.
            concluiLinha(posicao, feita.resposta, [this, posicao] { executaDesde(posicao + 1); });
        },
        falhou);
}

// Finishes a row whose outcome is known. Each path adds one entry to the log and then calls
// seguinte; without that call the run would stand still.
void TFrmZuntCamposRotina::concluiLinha(int posicao, const Resposta& resposta, std::function<void()> seguinte)
{
    const int total = int(m_execucao->linhas.size());
    QString log = m_execucao->linhas[posicao].optional("Mostra_Log_Hide").toString() + " - " + resposta.mensagem;
    if (!resposta.feita) {
        progresso(deN("erro na alteração, ", posicao + 1, total));
        m_execucao->log.append(log);
        return seguinte();
    }
    progresso(deN("Alteração feita, ", posicao + 1, total));
    const auto comModelos = [this, resposta, seguinte = std::move(seguinte)](QString log) {
        geraModelos(resposta, [this, log, seguinte](const QStringList& falhas) mutable {
            if (!falhas.isEmpty())
                log += " - ERRO: documento(s) não gerado(s): " + falhas.join(", ");
            m_execucao->log.append(log);
            seguinte();
        });
    };
    // The files are uploaded for the first row done only. A set guardados means that they have
    // been sent, and later rows were linked to them inside their own transactions.
    if (m_execucao->anexos.isEmpty() || m_execucao->guardados)
        return comModelos(log);
    enviaArquivos(resposta, [this, log, comModelos](bool enviados) {
        comModelos(enviados ? log : log + " - ERRO: " + m_execucao->falhaEnvio);
    });
}

// Expects at least one file: enviados is called from the upload callbacks, so with an empty list
// it would not be called at all. concluiLinha() checks this first.
void TFrmZuntCamposRotina::enviaArquivos(const Resposta& resposta, std::function<void(bool)> enviados)
{
    progresso("Aguardando rotina de arquivo ser concluida.");
    struct Envio {
        QList<Execucao::Guardado> guardados;
        QStringList falhas;
        qsizetype pendentes = 0;
    };
    // Shared by the callbacks, which outlive this function.
    const auto envio = std::make_shared<Envio>();
    // The full count is set before the first upload starts, so an early answer cannot bring it to
    // zero: three files count 2, 1, 0, and only the last answer goes on.
    envio->pendentes = m_execucao->anexos.size();
    const files::Origem origem{.tabela = resposta.tabela, .codigo = resposta.codigo, .modulo = m_chamador.modulo};
    for (const attachments::Anexo& anexo : std::as_const(m_execucao->anexos)) {
        files::UploadFileComBD(
            {.origem = origem, .arquivo = anexo.caminho, .tipo = anexo.tipo, .principal = anexo.principal},
            {this, [this, envio, anexo, enviados](const files::Result& result) {
                 if (result)
                     envio->guardados.append({result.caminho});
                 else
                     envio->falhas.append(files::nomeDoArquivo(anexo.caminho));
                 if (--envio->pendentes > 0)
                     return;
                 // Set even when some uploads failed, with the paths that were stored, so the
                 // files are not sent a second time.
                 m_execucao->guardados = envio->guardados;
                 if (!envio->falhas.isEmpty())
                     m_execucao->falhaEnvio = "arquivo(s) não enviado(s): " + envio->falhas.join(", ");
                 enviados(envio->falhas.isEmpty());
             }});
    }
}

// Unlike the files, the documents are generated anew for each row done, from that row's table and
// code. feitos receives the titles that failed, and an empty list means success.
void TFrmZuntCamposRotina::geraModelos(const Resposta& resposta, std::function<void(QStringList)> feitos)
{
    const QList<Execucao::Modelo>& modelos = m_execucao->modelos;
    if (modelos.isEmpty())
        return feitos({});
    // When nothing can handle the request, all the models are reported as failed at once, so the
    // row is still logged and the run goes on.
    if (!Navigation::canOpen<GeraDocumentoDoModelo>()) {
        QStringList titulos;
        for (const Execucao::Modelo& modelo : modelos)
            titulos.append(modelo.modelo.titulo);
        return feitos(titulos);
    }
    progresso("Aguardando rotina de arquivo ser concluida.");
    struct Geracao {
        QStringList falhas;
        qsizetype pendentes = 0;
    };
    const auto geracao = std::make_shared<Geracao>();
    // Counted in full before the first request, for the same reason as the uploads.
    geracao->pendentes = modelos.size();
    for (const auto& [modelo, codTpArquivo] : modelos) {
        Navigation::open(GeraDocumentoDoModelo{.modelo = modelo,
                                               .tabelaOrigem = resposta.tabela,
                                               .codigoOrigem = resposta.codigo,
                                               .codTpArquivo = codTpArquivo,
                                               .modulo = m_chamador.modulo,
                                               .nomeArquivoUnico = m_nomeArquivoUnico,
                                               .janela = this,
                                               .terminado = {this,
                                                             [geracao, feitos, titulo = modelo.titulo](bool feito) {
                                                                 if (!feito)
                                                                     geracao->falhas.append(titulo);
                                                                 if (--geracao->pendentes == 0)
                                                                     feitos(geracao->falhas);
                                                             }}},
                         this);
    }
}

void TFrmZuntCamposRotina::escreveLog(const Execucao& execucao)
{
    progresso("Montando Log, aguarde...");
    // Without a path there is no log to show, and the message below is skipped.
    const std::optional<QString> caminho = gravaLog(m_chamador.modo, execucao.log);
    m_progresso->clear();
    ocupa(false);
    if (caminho)
        rotinamensagemLOG(*caminho, palavraDoModo(m_chamador.modo));
}

void TFrmZuntCamposRotina::termina()
{
    escreveLog(*m_execucao);
    const QString palavra = palavraDoModo(m_chamador.modo);
    // The report may have gone while the run waited for its files, and its grid with it.
    if (rotinaMensagemAttGrid(palavra) && m_chamador.grid && m_chamador.recarrega)
        m_chamador.recarrega();
    // Comes after the question and the reload, which still use the caller's data held by this
    // window.
    finish();
}

} // namespace quorvan::reports
