#include "finance/forms.h"

#include "db/placeholders.h"
#include "fieldform/engine/fieldpanel.h"
#include "fieldform/engine/layouts.h"
#include "fieldform/recordform.h"
#include "shared/messages.h"
#include "shared/opening.h"
#include "shared/questions.h"
#include "shared/runner.h"

#include <QGuiApplication>

namespace quorvan::finance {

namespace {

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
    return coluna.startsWith('@') ? coluna.mid(1) : coluna;
}

} // namespace

void abreAcao(const Acao& acao, const Janela& janela, Loader& leitura, Aberto aberto)
{
    leitura.start(
        [botao = acao.botao.codigo, lista = acao.listaPK](db::Connection& db) {
            return camposDoBotao(db, botao, lista);
        },
        [acao, janela, aberto = std::move(aberto)](const db::Rows& rows) {
            if (!rows.isEmpty() && rows.first()[0].toString().trimmed().toUpper() == "FALHA") {
                messages::show({.caption = "Aviso", .text = rows.first()[8].toString()});
                return;
            }
            const auto mostrado = std::make_shared<QPointer<fieldform::RecordForm>>();
            auto* form = new fieldform::RecordForm(
                {.tabelaCommit = acao.botao.tabela, .colunaWhere = acao.botao.coluna, .tpBusca = acao.botao.nome},
                {.adapter = adaptador(Formulario::Acao),
                 .linhas = rows,
                 .cabecalho = "Campos - " + acao.botao.nome,
                 .executa = [acao, janela, mostrado](const QList<fieldform::FieldValue>& valores) {
                     const bool feita = executaAcao(acao, valores, janela);
                     // What the user changed while the command is in doubt would not count if it went through.
                     if (*mostrado)
                         (*mostrado)->campos()->setEnabled(!janela.incerta->transacao.pendente());
                     return feita;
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
    if (!tabelas.contains(tabela) || rotinaMensagemAttGrid("FINA")) {
        if (janela.janela)
            janela.pesquisa();
    }
    return true;
}

/// Whether the command in doubt went through, and was concluded now; empty while the database cannot tell.
std::optional<bool> resolveIncerta(const Janela& janela)
{
    AcaoIncerta& incerta = *janela.incerta;
    if (!incerta.transacao.pendente())
        return false;
    const std::optional<bool> gravada = incerta.transacao.confere(topico);
    if (gravada.value_or(false))
        conclui(incerta.log, incerta.tabela, janela);
    return gravada;
}

} // namespace

bool confereAcao(const Janela& janela)
{
    return resolveIncerta(janela) == false;
}

bool executaAcao(const Acao& acao, const QList<fieldform::FieldValue>& valores, const Janela& janela)
{
    if (!janela.janela)
        return false;
    // The command in doubt is this form's: once it went through, confirming again is done.
    const std::optional<bool> feita = resolveIncerta(janela);
    if (!feita)
        return false;
    if (*feita)
        return true;
    if (!janela.temMostraLog()) {
        // Asked Yes or No; either answer leaves the form open and runs nothing.
        (void)messages::confirm("Aviso",
                                "Não foi possivel encontrar o campo MOSTRA_LOG_HIDE, verifique a função de busca.");
        return false;
    }
    db::Placeholders placeholders;
    for (const fieldform::FieldValue& valor : valores) {
        if (const QString nome = placeholderDe(valor.column.trimmed()); !nome.isEmpty())
            placeholders.set(nome, valor.value);
    }
    placeholders.set("COD_USER", codUsuario()).set("PK_LIST", acao.listaPK);

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Resposta resposta = [&] {
        try {
            return executaRotina(*Session::current().pool()->acquire(), placeholders.bind(acao.botao.rotina),
                                 janela.incerta->transacao);
        } catch (const db::Error& error) {
            return Resposta{false, "ERRO: " + QString(error.what())};
        }
    }();
    QGuiApplication::restoreOverrideCursor();

    if (resposta.incerta) {
        janela.incerta->log = resposta.log;
        janela.incerta->tabela = acao.botao.tabela;
        return TransacaoIncerta::avisa(topico, "Confirmar");
    }
    if (!resposta.concluida) {
        const std::optional<QString> log = gravaLogProcesso(textoDoLog(resposta.log), "dd-MM-", "Fina");
        const bool ver = messages::confirm(topico, "A rotina não foi concluída.\n" + resposta.log.trimmed()
                                                       + (log ? "\n\nDeseja visualizar o log?" : ""));
        if (ver && log)
            abreComPrograma(*log);
        return false;
    }
    return conclui(resposta.log, acao.botao.tabela, janela);
}

} // namespace quorvan::finance
