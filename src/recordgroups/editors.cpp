/*
 * Opens the forms that add or edit a group's rows and turns their values into Edicao objects for
 * the caller's Resposta, which decides what becomes of them. abreFormulario() serves a single row,
 * through the button-field form or a RowForm depending on the group's mode. abreSelecao() lets the
 * user pick records first, and completa() then asks for their remaining fields or, when none is
 * visible, answers without a form. The forms answer after these functions have returned, so the
 * callbacks hold copies and not pointers to rows.
 */
#include "recordgroups/editors.h"

#include "recordgroups/buttonform.h"
#include "recordgroups/complementform.h"
#include "recordgroups/rules.h"
#include "search/requests.h"
#include "shared/session.h"

namespace quorvan::recordgroups {

using namespace fieldform;

namespace {

using Campos = QList<FieldDefinition>;
using Valores = RowForm::Valores;

// A key of 0 stands for a row that is not stored yet.
FieldHost hostDe(const Grupo& grupo, int chave)
{
    return {.tabela = grupo.tabelaCommit,
            .nomePK = grupo.colunaWhere,
            .codAtual = chave,
            .codPasta = grupo.dono.codPasta,
            .codCarteira = grupo.dono.codCarteira,
            .codModulo = grupo.dono.codModulo};
}

void mostra(ui::Window* form, const Grupo& grupo, bool nova, QWidget* opener)
{
    form->setTitle((nova ? "Cadastro de " : "Edição de ") + grupo.caption);
    // Closes the form when its opener goes away. The queued call runs from the event loop, after
    // the opener's destruction, and not in the middle of it.
    QObject::connect(opener, &QObject::destroyed, form, &ui::Window::finish, Qt::QueuedConnection);
    form->showCentred(opener);
}

// The answers of an edit that is still pending, so that reopening the row can show them; empty for
// a new row or one without an edit.
Valores anteriores(const Linha* linha)
{
    return linha && linha->edicao ? linha->edicao->valores : Valores();
}

ui::Window* subForm(const Grupo& grupo, const std::optional<Alvo>& alvo, const Resposta& resposta)
{
    const Linha* linha = alvo ? &alvo->linha : nullptr;
    // A row that was added but not yet saved counts as new, just like no row at all.
    const bool nova = !linha || linha->nova;

    // Once a row has been edited, the grid no longer shows what is stored.
    const auto gravada = linha && !linha->edicao ? std::optional(alvo->mostrada) : std::nullopt;
    // Captures the shown values by copy, because alvo belongs to the caller and may be gone when
    // the rows are read.
    const auto adapter = [gravada](db::Connection& db, const db::Rows& rows) {
        Campos campos = camposDoGrupo(db, rows, false, Reader::GroupRow);
        if (gravada)
            completaPelaGrade(campos, *gravada);
        // Renamed last, so completaPelaGrade() still sees the names that camposDoGrupo() gave:
        // "EdtTBPRO7" becomes "EdtKOLM7" only afterwards.
        for (FieldDefinition& campo : campos)
            campo.name.replace("EdtTBPRO", "EdtKOLM");
        return campos;
    };
    FieldHost host = hostDe(grupo, linha ? linha->chave : 0);
    host.codPasta = -1; // The lookups of this form search every case and portfolio.
    host.codCarteira = 0;
    return new TFrmBotaoCampo(
        grupo.caption,
        {.host = host, .fnCampos = grupo.fnCampos, .valores = valoresDoSubForm(grupo, linha), .adapter = adapter},
        anteriores(linha), [nova, resposta](const Campos&, const Valores& valores) {
            // User and time are taken when the form is confirmed, not when it is opened.
            resposta({edicaoDoSubForm(valores, nova, codUsuario(), QDateTime::currentDateTime())});
            return true;
        });
}

// A null row means a new one. Only the group's mode decides between the wizard and the one-page
// layout, while the adapter also follows the owner's step mode.
ui::Window* formDaLinha(const Grupo& grupo, const Linha* linha, const Resposta& resposta)
{
    const bool wizard = grupo.modoForm == FieldType::FormStep;

    // Pending answers to a stored row may lead to other steps than the stored ones, so that wizard starts afresh.
    const Linha* gravada = wizard && linha && linha->edicao ? nullptr : linha;
    const TFrmCampos::Origem origem{.host = hostDe(grupo, linha ? linha->chave : 0),
                                    .layout = wizard ? RowLayout::Step : RowLayout::SubForm,
                                    .fnCampos = grupo.fnCampos,
                                    .valores = valoresDaLinha(grupo, gravada),
                                    .codFiltroEdita = gravada ? gravada->codFormSeleciona : 0,
                                    .fnStep = grupo.fnStep,
                                    .colunaWhere = grupo.colunaWhere,
                                    .adapter = adapterDoGrupo(wizard || grupo.dono.modoStep, Reader::GroupRow)};
    // Read out of the row now: the callback below copies what it names, and a copied pointer could
    // outlive the row.
    const bool nova = !linha || linha->nova;
    const int escolhido = linha ? linha->codigoHide : 0;
    // The pending answers are handed over even where a wizard starts afresh, since they come from
    // linha and not from gravada.
    return new RowForm(origem, anteriores(linha), [=](const Campos& campos, const Valores& valores) {
        resposta({edicaoDaLinha(campos, valores, nova, escolhido)});
        return true;
    });
}

// Picks and values are matched by position, so valores needs at least as many entries as escolhas.
// Each pick becomes a new row.
QList<Edicao> edicoesDe(const Campos& campos, const QList<search::Escolha>& escolhas, const QList<Valores>& valores)
{
    QList<Edicao> edicoes;
    for (qsizetype i = 0; i < escolhas.size(); ++i) {
        edicoes.append(edicaoDaLinha(campos, valores[i], true, escolhas[i].codigo));
        // The found row travels with the edit, beside the code that edicaoDaLinha() has received.
        edicoes.last().escolhido = escolhas[i].linha;
    }
    return edicoes;
}

// Both ways end in the same grava callback with one set of values per pick: the form collects them
// from the user, the other branch repeats the hidden fields' own values.
void completa(const Grupo& grupo, const CamposDaSelecao& selecao, const QList<search::Escolha>& escolhas,
              const Resposta& resposta, QWidget* opener)
{
    const auto grava = [escolhas, resposta](const Campos& campos, const QList<Valores>& valores,
                                            const std::function<void(bool)>& fim) {
        resposta(edicoesDe(campos, escolhas, valores));
        // The answer has been handed over at this point, so the form may close at once.
        fim(true);
    };
    if (std::ranges::any_of(selecao.campos, &FieldDefinition::visible)) {
        QStringList nomes;
        // In the order of the picks, since ComplementForm returns its values in the order of these
        // names.
        for (const search::Escolha& escolha : escolhas)
            nomes.append(escolha.texto);
        const TFrmCampos::Origem origem{.host = hostDe(grupo, 0),
                                        .layout = isStatement(selecao.fnStep) ? RowLayout::Step : RowLayout::SubForm,
                                        .fnCampos = grupo.fnCampos,
                                        .valores = valoresDaSelecao(grupo),
                                        .linhas = selecao.linhas,
                                        .fnStep = selecao.fnStep,
                                        .colunaWhere = grupo.colunaWhere,
                                        .adapter = adapterDoGrupo(grupo.dono.modoStep, Reader::Complement)};
        return mostra(new ComplementForm(origem, nomes, grava), grupo, true, opener);
    }

    // With nothing to ask, a temporary Field is built from each definition just to harvest the
    // value it starts with. Three picks then give three rows with equal hidden values.
    Valores ocultos;
    for (const FieldDefinition& campo : selecao.campos) {
        if (holdsValue(campo.type))
            ocultos.append(Field(campo).harvest());
    }
    // No form is open here, so there is nothing to close and the closing callback does nothing.
    grava(selecao.campos, QList<Valores>(escolhas.size(), ocultos), [](bool) {});
}

} // namespace

// Without alvo a new row is added. The answer may never come, as the user can close the form
// unconfirmed.
void abreFormulario(const Grupo& grupo, const std::optional<Alvo>& alvo, const Resposta& resposta, QWidget* opener)
{
    const Linha* linha = alvo ? &alvo->linha : nullptr;
    // A wizard's answers to a row not yet saved are not walked again: the row is removed and added anew.
    if (grupo.modoForm == FieldType::FormStep && linha && linha->nova)
        return;
    // The button-field form takes the whole alvo because it also needs the values shown in the
    // grid; the other form needs only the row.
    mostra(grupo.modoForm == FieldType::SubForm ? subForm(grupo, alvo, resposta) : formDaLinha(grupo, linha, resposta),
           grupo, !linha || linha->nova, opener);
}

void abreSelecao(const Grupo& grupo, const CamposDaSelecao& selecao, const Resposta& resposta, QWidget* opener)
{
    const FieldHost& dono = grupo.dono;
    // Copies the group, the selection and the answer, because the search calls back after this
    // function has returned.
    const auto escolheu = [=](const QList<search::Escolha>& escolhas) {
        completa(grupo, selecao, escolhas, resposta, opener);
    };
    // In step mode the search gets the owner's case and allows a single pick; otherwise it gets
    // case 0 and allows several.
    search::abre(search::Pesquisa{.chave = grupo.chavePesquisa(),
                                  .contexto = {.codPasta = dono.modoStep ? dono.codPasta : 0,
                                               .codAtual = dono.codAtual,
                                               .codModulo = dono.codModulo,
                                               .codCampo = grupo.codCampo},
                                  .tpBusca = grupo.caption,
                                  .multipla = !dono.modoStep,
                                  .escolheu = {opener, escolheu}},
                 opener);
}

} // namespace quorvan::recordgroups
