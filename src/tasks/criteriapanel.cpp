/*
 * Gathers the search criteria for tasks and emits them as one searchRequested signal. Enter in a
 * field and the search button both lead to pesquisa(), which reads the widgets at that moment.
 * While the statuses are still loading it only sets m_waiting, and the loaded signal then runs it
 * again.
 */
#include "tasks/criteriapanel.h"

#include "tasks/statuslist.h"
#include "ui/inputs/dateedits.h"
#include "ui/widgets.h"

#include <QRadioButton>

namespace quorvan::tasks {

CriteriaPanel::CriteriaPanel(QWidget* parent)
    : QWidget(parent)
    , m_inicio(new ui::DateEdit("EdtDtTarefaIni"))
    , m_fim(new ui::DateEdit("EdtDtTarefaFim"))
    , m_solicitante(ui::named<QRadioButton>("RbSolicitante", "Solicitante"))
    , m_busca(new ui::ButtonEdit("BtnEdtBusca"))
    , m_status(new StatusList)
{
    setObjectName("PnlBusca");
    m_busca->setPlaceholderText("Todos os usuários");
    for (ui::DateEdit* data : {m_inicio, m_fim})
        data->filterKeys({}, false, "/"); // Typed, the separators come by themselves.
    m_inicio->setAccessibleName("Dt. Limite");
    m_fim->setAccessibleName("Até");
    // The fields were created without a parent; the layout gives them one, and with it their
    // owner.
    setLayout(createLayout());
    setFocusProxy(m_busca);

    for (const QLineEdit* campo : std::initializer_list<QLineEdit*>{m_inicio, m_fim, m_status, m_busca})
        connect(campo, &QLineEdit::returnPressed, this, &CriteriaPanel::pesquisa);
    connect(m_busca, &ui::ButtonEdit::buttonClicked, this, &CriteriaPanel::pesquisa);
    connect(m_inicio, &ui::DateEdit::picked, this, [this] {
        // An end date that is already valid stays; an empty or unreadable one becomes the same
        // single day.
        if (!m_fim->date().isValid())
            m_fim->setValue(m_inicio->date());
    });
    connect(m_status, &StatusList::loaded, this, [this] {
        if (m_waiting)
            pesquisa();
    });
}

QLayout* CriteriaPanel::createLayout()
{
    constexpr int gap = 12;
    // Only the other button is kept as a member, since one being unchecked means that this one is
    // checked.
    auto* responsavel = ui::named<QRadioButton>("RbResponsavel", "Responsavel");
    responsavel->setChecked(true);
    QLabel* papel = ui::label("LblModoPesquisa", responsavel->text(), "caption");
    // The caption follows clicked, which setChecked() does not emit, so a change of role made in
    // code would have to set the caption too.
    for (QRadioButton* button : {m_solicitante, responsavel})
        connect(button, &QRadioButton::clicked, papel, [button, papel] { papel->setText(button->text()); });

    QWidget* periodo = ui::panel(ui::row({m_inicio, ui::label({}, "até", "muted"), m_fim}));
    return ui::column(
        {ui::row({ui::captioned("Dt. Limite", periodo), {ui::captioned("Tarefas com o(s) status", m_status), 1}}, gap),
         ui::column({papel, ui::row({{m_busca, 1}, m_solicitante, responsavel}, gap)}, 3)});
}

// Fills in the text without searching. It is left selected, so typing replaces it.
void CriteriaPanel::setTexto(const QString& texto)
{
    m_busca->setText(texto);
    m_busca->selectAll();
    m_busca->setFocus();
}

void CriteriaPanel::pesquisa()
{
    using Papel = Criterios::Papel;
    // A date that does not read is no error: the search then runs from the earliest, or to the latest, day.
    m_waiting = m_status->isLoading();
    // Several requests during loading leave one flag, and so one search.
    if (m_waiting)
        return;
    emit searchRequested({.inicio = m_inicio->date(),
                          .fim = m_fim->date(),
                          .papel = m_solicitante->isChecked() ? Papel::Solicitante : Papel::Responsavel,
                          .texto = m_busca->text(),
                          .status = m_status->checked()});
}

} // namespace quorvan::tasks
