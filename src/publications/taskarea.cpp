/*
 * Builds the task section of the filing column and keeps the codes that stand behind its boxes.
 * The lookup boxes show names, while tarefa() hands over m_codTpTarefa and m_codResponsavel, so
 * whatever loads a box must set its code too. Picking a type starts a lookup of the carrier on a
 * worker, and padrao() starts one for the deadline; both write to the boxes when they come back.
 * The switch and the fields' enabled state change together in liga().
 */
#include "publications/taskarea.h"

#include "publications/queries.h"
#include "publications/widgets.h"
#include "search/lookupfield.h"
#include "shared/formats.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quorvan::publications {

namespace {

constexpr int tarefaPadraoTipo = 196;
const QString tarefaPadraoNome = "CIENCIA DA PUBLICAÇÃO";
const QString tarefaPadraoDescricao =
    "Verifique a nova publicação cadastrada. Marque o prazo editando esta tarefa (não crie uma nova). Caso não haja "
    "providências a serem adotadas baixe a tarefa como nada a fazer justificando.\nVerifique se a solicitação de "
    "cópias foi feita e se está correta. Caso não tenha sido feita, crie uma tarefa";

} // namespace

// The lookups copy the contexto hook out of m_ganchos, so m_ganchos must stay declared before
// them: members are initialised in the order of their declaration, not of this list.
AreaTarefa::AreaTarefa(Ganchos ganchos, QWidget* parent)
    : QWidget(parent)
    , m_ganchos(std::move(ganchos))
    , m_cadTarefa(chave("PnlCadTarefa", "Cadastrar"))
    , m_tpTarefa(new search::LookupField("BtnEdtTpTarefa", {.fonte = search::BuscaRapida("Db_Tarefa.Cod_TpTarefa"),
                                                            .contexto = m_ganchos.contexto,
                                                            .tpBusca = "Tp. Tarefa",
                                                            .titulo = "Pesquisa de Tp. Tarefa",
                                                            .minimo = 3,
                                                            .escape = search::LookupField::Escape::Limpa}))
    , m_responsavel(
          new search::LookupField("BtnEdtREsponsavel", {.fonte = search::BuscaRapida("Db_Tarefa.Cod_UserResponsavel"),
                                                        .contexto = m_ganchos.contexto,
                                                        .tpBusca = "Responsavel",
                                                        .minimo = 3,
                                                        .escape = search::LookupField::Escape::Limpa}))
    , m_dtTarefa(campoDeData("EdtDtTarefa"))
    , m_descricao(ui::named<QPlainTextEdit>("MmDescricao"))
{
    // clicked() comes from the user only, not from setChecked(), so liga() can set the box without
    // running this again.
    connect(m_cadTarefa, &QCheckBox::clicked, this, [this](bool ligada) {
        // No task without a case: the fields that the case would fill are cleared.
        if (!m_ganchos.temCasos()) {
            m_dtTarefa->clear();
            m_codResponsavel = 0;
            m_responsavel->load(0, {});
            m_descricao->clear();
            // The click has already ticked the box; passing false on to liga() unticks it. The
            // type is left as it was, in box and code alike.
            ligada = false;
        }
        liga(ligada);
    });
    connect(m_tpTarefa, &search::LookupField::chosen, this, [this](const search::Escolha& escolha) {
        m_codTpTarefa = escolha.codigo;
        buscaResponsavel();
    });
    connect(m_responsavel, &search::LookupField::chosen, this,
            [this](const search::Escolha& escolha) { m_codResponsavel = escolha.codigo; });
    // Tab moves on to the next field instead of writing a tab into the description.
    m_descricao->setTabChangesFocus(true);
    m_descricao->setMinimumHeight(40);
    m_descricao->setMaximumHeight(80);
    QLayout* campos = ui::column(
        {m_cadTarefa,
         ui::captioned("Tp. Tarefa", m_tpTarefa),
         ui::row({{ui::captioned("Responsavel", m_responsavel), 1}, ui::captioned("Dt. Limite", m_dtTarefa)}),
         {ui::captioned("Descrição", m_descricao), 1}});
    setLayout(ui::column({{secao(this, "PnlTarefa", "Tarefa", campos), 1}}, 0));
    liga(false);
}

// Loads the fixed type and description at once and fills in the deadline when its lookup returns.
// The section ends up switched off, whatever it was before.
void AreaTarefa::padrao()
{
    m_codTpTarefa = tarefaPadraoTipo;
    m_tpTarefa->load(tarefaPadraoTipo, tarefaPadraoNome);
    m_codResponsavel = 0;
    // The text is a prompt, not a name: the code beside it stays 0 until a carrier is chosen or
    // found.
    m_responsavel->load(0, "Pesquise Um Processo Valido");
    m_descricao->setPlainText(tarefaPadraoDescricao);
    // Emptied first, so that no earlier deadline stands in the box while the new one is looked up.
    m_dtTarefa->clear();
    liga(false);
    m_buscaPrazo.start([](db::Connection& db) { return prazoPadrao(db); },
                       [this](QDate prazo) { m_dtTarefa->setText(formatDate(prazo)); });
}

// Neither the switch nor the code of the carrier is set here; buscaResponsavel() looks the carrier
// up for the type stored here.
void AreaTarefa::doTipo(const TipoProposto& tipo)
{
    m_codTpTarefa = tipo.codTpTarefa;
    m_tpTarefa->load(m_codTpTarefa, tipo.tpTarefa);
    m_descricao->setPlainText(tipo.descricaoTarefa);
    m_dtTarefa->setText(formatDate(tipo.dtLimite));
}

// Fields that are switched off keep their content, and tarefa() reads it all the same, so ligada()
// has to be asked whether the task counts.
void AreaTarefa::liga(bool ligada)
{
    m_cadTarefa->setChecked(ligada);
    for (QWidget* campo : std::initializer_list<QWidget*>{m_tpTarefa, m_responsavel, m_dtTarefa, m_descricao})
        campo->setEnabled(ligada);
}

bool AreaTarefa::ligada() const
{
    return m_cadTarefa->isChecked();
}

void AreaTarefa::buscaResponsavel()
{
    // Type and case are read here and captured by value, so the worker touches neither the widget
    // nor its hooks.
    m_buscaResponsavel.start([tipo = m_codTpTarefa, caso = m_ganchos.contexto().codPasta](
                                 db::Connection& db) { return responsavelDaTarefa(db, tipo, caso); },
                             [this](const Responsavel& responsavel) {
                                 // Code and name are replaced together; a result with code 0 also
                                 // removes the carrier that was there before.
                                 m_codResponsavel = responsavel.codigo;
                                 m_responsavel->load(responsavel.codigo, responsavel.nome);
                             });
}

void AreaTarefa::cancela()
{
    m_buscaResponsavel.cancel();
}

// No outer value means an unreadable date, an empty inner one a blank box. Both must be settled
// before tarefa(), which takes a plain date.
std::optional<std::optional<QDate>> AreaTarefa::limite() const
{
    return leData(m_dtTarefa);
}

files::TarefaDaPublicacao AreaTarefa::tarefa(QDate limite) const
{
    return {.codTpTarefa = m_codTpTarefa,
            .limite = limite,
            .codResponsavel = m_codResponsavel,
            .descricao = m_descricao->toPlainText()};
}

QWidget* AreaTarefa::campoLimite() const
{
    return m_dtTarefa;
}

QWidget* AreaTarefa::campoResponsavel() const
{
    return m_responsavel;
}

} // namespace quorvan::publications
