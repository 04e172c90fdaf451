/*
 * Turns a model's row into a filled document: the model's file is brought to a working copy and
 * converted if its format is old, while a second thread reads the record's data. Placeholders are
 * then filled from that data, from answers already given and from a form. Answers pass from one
 * model of a request to the next through a JSON file named after nomeUnico. A failure on the
 * second thread waits in the future until take(), and a form that the user leaves ends the job
 * with Cancelado.
 */
#include "documents/modelsteps.h"

#include "documents/modelcache.h"
#include "documents/prompt.h"
#include "officedocs/libreoffice.h"
#include "officedocs/placeholders.h"
#include "shared/messages.h"
#include "shared/session.h"
#include "shared/temptree.h"
#include "storage/transfer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace quorvan::documents {

namespace {

using files::Failure;
using officedocs::PromptKind;

constexpr char erroDeDados[] = "Ocorreu um erro ao buscar os dados para as variaveis";

/// The functions that answer a record's data row, by its table.
const QList<std::pair<QString, QString>> funcoesDeDados{{"Db_Andamento", "FN_REPO_DadosAndamento"},
                                                        {"Db_Lancamento", "FN_REPO_DadosLctoFin"},
                                                        {"Db_Objeto", "FN_REPO_DadosObjeto"},
                                                        {"Db_LoteFin", "FN_REPO_DadosLoteFin"},
                                                        {"Db_Recibo", "FN_REPO_DadosRecibo"}};

Pergunta perguntaDe(const officedocs::Prompt& prompt)
{
    // A kind without a row here would silently become the Pergunta::Tipo whose value is zero,
    // since QMap::value() answers a default. A new PromptKind therefore needs its row.
    static const QMap<PromptKind, Pergunta::Tipo> tipos{{PromptKind::Text, Pergunta::Tipo::Texto},
                                                        {PromptKind::Amount, Pergunta::Tipo::Valor},
                                                        {PromptKind::Date, Pergunta::Tipo::Data},
                                                        {PromptKind::DateTime, Pergunta::Tipo::DataHora},
                                                        {PromptKind::Choice, Pergunta::Tipo::Lista}};
    return {tipos.value(prompt.kind), prompt.caption, prompt.choices};
}

/// The answers of one request: the jobs of one command share them, and they take turns, so none writes while another
/// reads.
QString arquivoDeRespostas(const QString& nomeUnico)
{
    return QDir(tempFolder(TempFolder::Repositorio)).filePath(safePathComponent(nomeUnico) + ".json");
}

// An unnamed request, a missing file and content that fromJson() rejects all count as no answers
// yet, so the prompts are simply asked again.
officedocs::Answers respostasConhecidas(const QString& nomeUnico)
{
    QFile arquivo(arquivoDeRespostas(nomeUnico));
    if (nomeUnico.isEmpty() || !arquivo.open(QIODevice::ReadOnly))
        return {};
    return officedocs::Answers::fromJson(arquivo.readAll()).value_or(officedocs::Answers());
}

void guardaRespostas(const QString& nomeUnico, const officedocs::Answers& respostas)
{
    // Requests without a name would all map to the same path and so read each other's answers.
    if (nomeUnico.isEmpty())
        return;
    // QSaveFile replaces the old file only at commit(), so a write that fails halfway leaves the
    // answers of the earlier models intact.
    QSaveFile arquivo(arquivoDeRespostas(nomeUnico));
    // Without the file the next model of the request asks again: worth no message.
    if (arquivo.open(QIODevice::WriteOnly) && arquivo.write(respostas.toJson()) >= 0)
        std::ignore = arquivo.commit();
}

QList<db::Value> dadosDoRegistro(db::Connection& db, const files::Origem& origem)
{
    // The table's name is matched without regard to case: "db_lancamento" also leads to
    // FN_REPO_DadosLctoFin.
    const auto funcao = std::ranges::find_if(
        funcoesDeDados, [&](const auto& par) { return par.first.compare(origem.tabela, Qt::CaseInsensitive) == 0; });
    if (funcao == funcoesDeDados.end())
        throw Failure{"Não há dados de modelo para os registros de " + origem.tabela + "."};
    QList<db::Value> dados;
    try {
        const db::Rows linhas = db.query(db::selectFrom(funcao->second, {origem.codigo}));
        if (linhas.isEmpty())
            throw Failure{"O registro do documento não foi encontrado."};
        // Only the first row is used. Its columns keep their order, because a value's position is
        // what ties it to its variable.
        for (int coluna = 0; coluna < linhas.columnCount(); ++coluna)
            dados << linhas.cell(0, coluna);
    } catch (const db::Error& error) {
        throw Failure{.text = erroDeDados, .details = error.what()};
    }
    return dados;
}

} // namespace

DadosDoRegistro::DadosDoRegistro(files::TtaskAcoes& task, const files::Origem& origem)
    // The pool is held beside its lease, which gives the connection back to it.
    : m_dados(std::async(std::launch::async, [origem, stop = task.control().stop, pool = Session::current().pool()] {
        db::Pool::Lease conexao;
        try {
            conexao = pool->acquire();
        } catch (const db::Error& error) {
            throw Failure{.text = "Ocorreu um erro ao conectar ao banco de dados, tente novamente!",
                          .details = error.what()};
        }
        // The job's stop token is set on this connection too, so that stopping the job also
        // reaches a read running on the second thread.
        conexao->setStopToken(stop);
        // Declared after the lease and so run before it ends: the token is cleared while the
        // connection is still held. Otherwise the connection would go back to the pool carrying
        // this job's stop.
        const auto devolve = qScopeGuard([&] { conexao->setStopToken({}); });
        try {
            return dadosDoRegistro(*conexao, origem);
        } catch (const Failure&) {
            // A read that the user's stop broke off ends the job as stopped, without a message.
            storage::TransferControl{.stop = stop}.throwIfStopped();
            throw;
        }
    }))
{
}

// Matters when the job fails before take(), for instance in the download: the read is waited for,
// so it does not outlive the job. wait() does not rethrow, so a failure of the read is dropped
// here. After take() the future is no longer valid and nothing is waited for.
DadosDoRegistro::~DadosDoRegistro()
{
    if (m_dados.valid())
        m_dados.wait();
}

// get() blocks until the row has arrived and rethrows on the caller's thread what the read threw.
// It also empties the future, so this may be called only once.
QList<db::Value> DadosDoRegistro::take()
{
    return m_dados.get();
}

ModeloBaixado baixaModelo(files::TtaskAcoes& task, db::Connection& db, const Pedido& pedido,
                          const QString& erroDoModelo)
{
    // The row must come first: it gives the file's name, and the address and version from which
    // the cache key is made.
    ModeloBaixado baixado{leModelo(db, pedido.codRepositorio, erroDoModelo, pedido.origem.tabela)};
    const QString nome = baixado.modelo.nomeArquivo();
    task.step("Baixando Arquivo", "Buscando Arquivo na nuvem");
    task.showFile(nome);
    // The job's file is a working copy, which a later logon sweeps away.
    task.attempt({"Ocorreu um erro ao baixar o arquivo!"}, [&] {
        if (nome.isEmpty())
            throw std::runtime_error("O modelo não tem arquivo.");
        baixado.arquivo = novoArquivo(nome);
        const ModelCache guardados;
        const QString chave = ModelCache::key(baixado.modelo.caminho, baixado.modelo.versao);
        // A model without an address or version has an empty key, for which take() answers false
        // and keep() does nothing, so it is downloaded for every job.
        if (!guardados.take(chave, baixado.arquivo)) {
            task.store().download({repositorio, nome}, baixado.arquivo, task.control(), storage::Durability::ThisRun);
            // keep() reads the file before it returns, so the conversion and the filling that
            // follow cannot reach the kept copy. That copy is the model as downloaded: a legacy
            // one is converted again by each job that takes it from the cache.
            guardados.keep(chave, baixado.arquivo);
        }
    });
    if (const std::optional<officedocs::Target> legivel = officedocs::legacyTarget(nome)) {
        task.step("Repositório", "Convertendo " + files::extensao(nome));
        task.attempt({"Não foi possivel converter o modelo " + nome}, [&] {
            const QString convertido =
                officedocs::convert(baixado.arquivo, *legivel, QFileInfo(baixado.arquivo).absolutePath());
            // Removed only once convert() has returned its result. From here arquivo names the
            // converted file while modelo still gives the legacy name, so the working format must
            // be read from arquivo.
            QFile::remove(baixado.arquivo);
            baixado.arquivo = convertido;
        });
    }
    return baixado;
}

void preenche(files::TtaskAcoes& task, officedocs::PlainTextDocument& documento, const QStringList& marcadores,
              const QList<db::Value>& dados, const Pedido& pedido, officedocs::MissingColumn semColuna,
              const std::function<void()>& aoDesistir)
{
    task.step("Repositório", "Manipulando Arquivo");
    // Called back with the prompts that still need an answer. Questions keep the order of the
    // prompts, since the answers return as a plain list of strings, and an empty result from the
    // form is passed on as it is.
    const auto pede = [&](const QList<officedocs::Prompt>& prompts) -> std::optional<QStringList> {
        task.step("Aguando interação do usuario...");
        QList<Pergunta> perguntas;
        for (const officedocs::Prompt& prompt : prompts)
            perguntas << perguntaDe(prompt);
        std::optional<Respostas> respostas = pergunta(task, perguntas, pedido.janela);
        task.step("Manipulando Arquivo");
        return respostas;
    };
    const officedocs::FillResult preenchido = officedocs::fillPlaceholders(
        documento, marcadores, dados, respostasConhecidas(pedido.nomeUnico), pede, semColuna);
    switch (preenchido.outcome) {
    case officedocs::FillResult::Outcome::Filled:
        // Answers are stored only for a model filled to its end; a cancelled or refused one leaves
        // the request's file as it was.
        guardaRespostas(pedido.nomeUnico, preenchido.answers);
        return;
    case officedocs::FillResult::Outcome::Cancelled:
        task.step("Rotina cancelada pelo usuario.");
        // The copy is kept only if the data placeholders were already filled, and before Cancelado
        // leaves this function.
        if (preenchido.dataFilled && aoDesistir)
            task.attempt({"Não foi possivel gravar o documento."}, aoDesistir);
        throw Cancelado();
    case officedocs::FillResult::Outcome::Refused:
        for (const officedocs::Notice& aviso : preenchido.notices)
            messages::warn(aviso.topic, aviso.text);
        // Carries no text, because the notices above have already told the user what is wrong.
        throw Failure();
    }
}

} // namespace quorvan::documents
