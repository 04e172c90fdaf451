#include "case/headerpane.h"

#include "case/queries.h"
#include "shared/navigation.h"
#include "shared/requests/casecommands.h"
#include "shared/requests/shortcuts.h"
#include "shared/rights.h"
#include "ui/commandbar.h"
#include "ui/html/detailpane.h"
#include "ui/strip.h"
#include "ui/window.h"

#include <QLineEdit>

namespace quorvan::cases {

namespace {

/// An edit rather than a label, so that its text can be copied.
QLineEdit* stripValue(const QString& objectName)
{
    auto* edit = ui::named<QLineEdit>(objectName);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    ui::setRole(edit, "stripValue");
    return edit;
}

QLayout* underCaption(const QString& caption, QLineEdit* value)
{
    QLabel* label = ui::label({}, caption, "stripCaption");
    label->setIndent(2); // That of an edit's text.
    value->setAccessibleName(caption);
    return ui::column({ui::stretch, label, value, ui::stretch}, 0);
}

void showFromStart(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

} // namespace

HeaderPane::HeaderPane(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("PnlDados");
    clear("Nenhuma Busca Realizada");
}

void HeaderPane::build()
{
    if (m_dados)
        return;
    m_pasta = stripValue("EdtCodPastaPrincipal");
    m_status = stripValue("EdtStatusPrincipal");
    m_dados = new ui::DetailPane("PnlListaDadosProcesso", "HtmlDados", this);
    m_dados->setTexts({.connecting = "Conencanto ao banco", .listing = "Listando detalhes"});
    QToolButton* results = ui::stripButton("PnlVoltaPesquisaProcesso", "list", "Resultado da pesquisa");
    QWidget* heading = ui::strip("PnlMenuSeperaPesq",
                                 {{underCaption("Pasta", m_pasta), 2}, {underCaption("Status", m_status), 3}, results});
    setLayout(ui::column({heading, {m_dados, 1}, createCommands()}, 0));
    m_dados->showEmpty(m_motivo);
    // Made while the pane shows, its parts would show only in a later turn, after a paint without them.
    if (isVisible()) {
        for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!part->isHidden() || !part->testAttribute(Qt::WA_WState_ExplicitShowHide))
                part->show();
        }
        // Shown before the layout had placed them, they would keep the sizes they took alone: the commands would stand
        // at the top, under the heading.
        layout()->invalidate();
        layout()->activate();
    }
    ui::followLayoutTabOrder(window());

    connect(results, &QToolButton::clicked, this, &HeaderPane::resultsWanted);
}

void HeaderPane::showEvent(QShowEvent* event)
{
    build();
    QWidget::showEvent(event);
}

QWidget* HeaderPane::createCommands()
{
    auto* bar = new ui::CommandBar("ScrollImgEditProc", this);
    bar->addCommand("BtnNovoProcesso", "add", "Novo", [this] { emit newCaseWanted(); })
        ->setEnabled(Navigation::canOpen<AbreCadastroProcesso>());
    QToolButton* edit = bar->addCommand("ImgEditProc", "edit", "Editar",
                                        [this] { Navigation::open(EditaProcesso{.codPasta = m_codPasta}, window()); });
    QToolButton* remove = bar->addCommand("ImgRemoveProc", "remove", "Remover", [this] {
        Navigation::open(RemoveProcesso{.codPasta = m_codPasta, .removeu = {this, [this] { emit removed(); }}},
                         window());
    });
    for (QToolButton* command : {edit, remove})
        connect(m_dados, &ui::DetailPane::shownChanged, command, &QWidget::setVisible);
    return bar;
}

void HeaderPane::mostraCaso(const records::Caso& caso)
{
    build();
    showFromStart(m_pasta, caso.codigoPasta);
    showFromStart(m_status, caso.status);
}

void HeaderPane::populaDadosProcesso(int codPasta)
{
    if (codPasta != m_codPasta)
        dropRequests();
    m_codPasta = codPasta;
    build();
    m_dados->load(dadosProcesso(codPasta));
}

void HeaderPane::clear(const QString& reason)
{
    dropRequests();
    m_motivo = reason;
    if (!m_dados)
        return;
    mostraCaso({});
    m_dados->showEmpty(reason);
}

void HeaderPane::dropRequests()
{
    // The editor and the removal name the case that was shown; their checks may still be on their way.
    if (QWidget* janela = window(); janela != this)
        direitosDe(janela).cancel();
}

} // namespace quorvan::cases
