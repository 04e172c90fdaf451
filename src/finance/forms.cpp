/*
 * Opens the forms that run a finance command or edit a finance entry, and runs the command's
 * procedure. A confirmed command form calls executaAcao(), which settles any command still in
 * doubt through resolveIncerta(), binds the values and lets roda() run the procedure on a worker;
 * conclui() then writes the log and refreshes the search. janela.incerta is shared by these steps
 * and keeps the transaction in doubt with its log and table, so a later confirmation can conclude
 * it instead of running it twice.
 */
#include "finance/forms.h"

#include "db/placeholders.h"
#include "fieldform/engine/fieldpanel.h"
#include "fieldform/engine/layouts.h"
#include "fieldform/recordform.h"
#include "shared/messages.h"
#include "shared/opening.h"
#include "shared/questions.h"
#include "shared/runner.h"

namespace quorvan::finance {

namespace {

// Converts the rows into fields and then loads their items. For a command's form the items are
// matched by text, for an edit by key.
fieldform::Adapter adaptador(Formulario forma)
{
    return [forma](db::Connection& db, const db::Rows& rows) {
        QList<fieldform::FieldDefinition> fields = camposFinanceiros(rows, forma);
        fieldform::loadItems(db, fields, 1,
                             forma == Formulario::Acao ? fieldform::ItemMatch::Text : fieldform::ItemMatch::Key);
        return fields;
    };
}

QString titulo(Modo modo)
{
    return modo == Modo::Lancamento ? "Lançamento" : modo == Modo::Recibo ? "Recibo" : "Lote";
}

/// A field's column names its placeholder, with or without an "@" of its own.
QString placeholderDe(const QString& coluna)
{
    // @Valor and Valor both give Valor; a lone @ gives an empty name, which executaAcao() skips.
    return coluna.startsWith('@') ? coluna.mid(1) : coluna;
}

} // namespace

// aberto is called only once a form has been shown, so neither a failed read nor a refusal in its
// answer reaches it.
void abreAcao(const Acao& acao, const Janela& janela, Loader& leitura, Aberto aberto)
{
    leitura.start(
        [botao = acao.botao.codigo, lista = acao.listaPK](db::Connection& db) {
            return camposDoBotao(db, botao, lista);
        },
        [acao, janela, aberto = std::move(aberto)](const CamposDoBotao& campos) {
            if (campos.falha) {
                messages::show({.caption = "Aviso", .text = *campos.falha});
                return;
            }
            // executa is built before the form exists, so it shares this holder, which is filled
            // in once the form has been made. The QPointer turns null when the form is destroyed,
            // hence the test before its use.
            const auto mostrado = std::make_shared<QPointer<fieldform::RecordForm>>();
            auto* form = new fieldform::RecordForm(
                {.tabelaCommit = acao.botao.tabela, .colunaWhere = acao.botao.coluna, .tpBusca = acao.botao.nome},
                {.adapter = adaptador(Formulario::Acao),
                 .linhas = campos.linhas,
                 .cabecalho = "Campos - " + acao.botao.nome,
                 .executa = [acao, janela, mostrado](const QList<fieldform::FieldValue>& valores,
                                                     std::function<void(bool)> fim) {
                     executaAcao(acao, valores, janela, [janela, mostrado, fim = std::move(fim)](bool feita) {
                         // What the user changed while the command is in doubt would not count if it went through.
                         if (*mostrado)
                             (*mostrado)->campos()->setEnabled(!janela.incerta->transacao.pendente());
                         fim(feita);
                     });
                 }});
            *mostrado = form;
            form->setTitle(acao.botao.nome + " - " + acao.menu,
                           "Modo Lançamento " + acao.botao.nome + " - " + acao.menu);
            form->atualizaPanelCampos();
            form->showCentred(janela.janela);
            aberto(form);
        },
        [](const QString& error) { messages::error(topico, error); });
}

// Unlike a command's form, this one has no executa: it is given the table, the key column and the
// key of the row. The search is refreshed after saving only if rotinaMensagemAttGrid() agrees.
void abreEdicao(Modo modo, int codigo, const Janela& janela, Loader& leitura, Aberto aberto)
{
    leitura.start([modo, codigo](db::Connection& db) { return alvoDaEdicao(db, modo, codigo); },
                  [modo, codigo, janela, aberto = std::move(aberto)](const std::optional<Alvo>& alvo) {
                      if (!alvo)
                          return messages::warn(topico,
                                                "Nenhum campo encontrado para a edição de " + titulo(modo) + ".");
                      auto* form = new fieldform::RecordForm(
                          {.fnCampos = formularioDeEdicao(modo),
                           .tabelaCommit = alvo->tabela,
                           .colunaWhere = alvo->coluna,
                           .codPK = codigo,
                           .tpBusca = titulo(modo),
                           .saved = {janela.janela,
                                     [pesquisa = janela.pesquisa](int) {
                                         if (rotinaMensagemAttGrid("EDITAFINA"))
                                             pesquisa();
                                     }}},
                          {.adapter = adaptador(Formulario::Edicao), .cabecalho = "Campos - " + titulo(modo)});
                      form->setTitle("Edição de " + titulo(modo), "Modo Lançamento Edição de " + titulo(modo));
                      form->atualizaPanelCampos();
                      form->showCentred(janela.janela);
                      aberto(form);
                  },
                  [](const QString& error) { messages::error(topico, error); });
}

namespace {

/// After the command's transaction stands, or turned out to have stood.
bool conclui(const QString& log, const QString& tabela, const Janela& janela)
{
    if (const std::optional<QString> arquivo = gravaLogProcesso(textoDoLog(log), "dd-MM-", "Fina"))
        rotinamensagemLOG(*arquivo, "FINA");
    const QStringList tabelas{"Db_Lancamento", "Db_Recibo", "Db_Lotefin"};
    // The test short-circuits: for another table the search is refreshed without
    // rotinaMensagemAttGrid() being called, while for these three its answer decides.
    if (!tabelas.contains(tabela) || rotinaMensagemAttGrid("FINA")) {
        if (janela.janela)
            janela.pesquisa();
    }
    // The result is always true, so roda() can pass it straight on to fim.
    return true;
}

/// Whether the command in doubt went through, and was concluded now; empty while the database cannot tell. At once
/// when no command is in doubt.
void resolveIncerta(const Janela& janela, std::function<void(std::optional<bool>)> resolvida)
{
    AcaoIncerta& incerta = *janela.incerta;
    if (!incerta.transacao.pendente())
        return resolvida(false);
    incerta.transacao.confere(incerta.execucao, topico,
                              [janela, resolvida = std::move(resolvida)](std::optional<bool> gravada) {
                                  // An empty answer and a false one both skip conclui(); resolvida
                                  // still gets the difference. The log and the table are those
                                  // kept when the doubt arose, not those of a new command.
                                  if (gravada.value_or(false))
                                      conclui(janela.incerta->log, janela.incerta->tabela, janela);
                                  resolvida(gravada);
                              });
}

/// What the procedure answered on the worker, and its transaction, which the module keeps should it be in doubt.
struct Execucao {
    Resposta resposta;
    TransacaoIncerta transacao;
};

// Each branch of the two callbacks ends by calling fim, so the form that waits for it gets an
// answer in failure too.
void roda(const Acao& acao, const db::Statement& rotina, const Janela& janela, std::function<void(bool)> fim)
{
    // The worker runs the transaction on a copy of its own; the main thread keeps what it left.
    janela.incerta->execucao.startTask(
        [pool = Session::current().pool(), rotina](std::stop_token) {
            Execucao execucao;
            // Caught here so that execucao still returns with the transaction as the run left it;
            // an exception out of the task would lose it.
            try {
                execucao.resposta = executaRotina(*pool->acquire(), rotina, execucao.transacao);
            } catch (const db::Error& error) {
                execucao.resposta = {false, "ERRO: " + QString(error.what())};
            }
            return execucao;
        },
        [acao, janela, fim](const Execucao& execucao) {
            AcaoIncerta& incerta = *janela.incerta;
            incerta.transacao = execucao.transacao;
            const Resposta& resposta = execucao.resposta;
            if (resposta.incerta) {
                // Kept for resolveIncerta(), which needs them if the transaction proves to have
                // been committed.
                incerta.log = resposta.log;
                incerta.tabela = acao.botao.tabela;
                return fim(TransacaoIncerta::avisa(topico, "Confirmar"));
            }
            if (!resposta.concluida) {
                const std::optional<QString> log = gravaLogProcesso(textoDoLog(resposta.log), "dd-MM-", "Fina");
                // The question about the log is added only when the log could be written; without
                // it the answer opens nothing.
                const bool ver = messages::confirm(topico, "A rotina não foi concluída.\n" + resposta.log.trimmed()
                                                               + (log ? "\n\nDeseja visualizar o log?" : ""));
                if (ver && log)
                    abreComPrograma(*log);
                return fim(false);
            }
            fim(conclui(resposta.log, acao.botao.tabela, janela));
        },
        [fim](const QString& error) {
            messages::error(topico, error);
            fim(false);
        });
}

} // namespace

void confereAcao(const Janela& janela, std::function<void(bool)> segue)
{
    resolveIncerta(janela, [janela, segue = std::move(segue)](std::optional<bool> feita) {
        // An empty optional does not equal false, so segue gets true only if nothing is in doubt
        // or the command is known not to have gone through. With the window gone it is not called.
        if (janela.janela)
            segue(feita == false);
    });
}

void executaAcao(const Acao& acao, const QList<fieldform::FieldValue>& valores, const Janela& janela,
                 std::function<void(bool)> fim)
{
    if (!janela.janela)
        return fim(false);
    // The command in doubt is this form's: once it went through, confirming again is done.
    resolveIncerta(janela, [acao, valores, janela, fim = std::move(fim)](std::optional<bool> feita) {
        // This tests for an empty answer, the next test for its value: unknown stops here, true
        // counts as done, and false alone goes on to run the command.
        if (!feita)
            return fim(false);
        if (*feita)
            return fim(true);
        // Checked again because the answer may come later, after the window has closed.
        if (!janela.janela)
            return fim(false);
        if (!janela.temMostraLog()) {
            // Asked Yes or No; either answer leaves the form open and runs nothing.
            (void)messages::confirm("Aviso",
                                    "Não foi possivel encontrar o campo MOSTRA_LOG_HIDE, verifique a função de busca.");
            return fim(false);
        }
        db::Placeholders placeholders;
        for (const fieldform::FieldValue& valor : valores) {
            if (const QString nome = placeholderDe(valor.column.trimmed()); !nome.isEmpty())
                placeholders.set(nome, valor.value);
        }
        // These two come from the session and the action, not from the form's fields.
        placeholders.set("COD_USER", codUsuario()).set("PK_LIST", acao.listaPK);
        roda(acao, placeholders.bind(acao.botao.rotina), janela, fim);
    });
}

} // namespace quorvan::finance
