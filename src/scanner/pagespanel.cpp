/*
 * Shows the pages held by the model and turns menu commands and drops into work on them. Adding,
 * reloading and rotating go to the model as lists of steps, one for each file, which run in the
 * background; opening and removing act at once on the selected files. The model's signals lead
 * back here: inserted or removed rows update the count, the enabled commands and the notice for an
 * empty list.
 */
#include "scanner/pagespanel.h"

#include "scanner/intake.h"
#include "scanner/pagemodel.h"
#include "scanner/pageview.h"
#include "shared/drop.h"
#include "shared/messages.h"
#include "shared/opening.h"
#include "ui/dropoverlay.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

namespace quorvan::scanner {

namespace {

// Binds the work to each file in turn, keeping the order of the list. The steps run after the
// caller has returned, so std::bind_front stores its own copy of both the function and the file
// name. An empty list gives no steps.
QList<PageModel::Step> paraCada(const QStringList& arquivos, const std::function<Pagina(const QString&)>& trabalho)
{
    QList<PageModel::Step> steps;
    for (const QString& arquivo : arquivos)
        steps << std::bind_front(trabalho, arquivo);
    return steps;
}

QString textoDoTotal(int total)
{
    return total == 0 ? "Nenhum Imagem" : total == 1 ? "1 imagem" : QString("%1 imagens").arg(total);
}

} // namespace

PagesPanel::PagesPanel(PageModel& paginas)
    : m_paginas(paginas)
    , m_lista(new PageView(paginas))
    , m_estado(new ui::StatePane("PnlImagens", m_lista))
    , m_total(ui::label("LblTotalPagina", {}, "muted"))
    , m_menu(ui::named<QMenu>("popmenuScan", this))
{
    setObjectName("PnlArquivosDigi");
    m_estado->setMinimumHeight(140);
    QWidget* area = ui::panel(ui::column({m_estado}, 0, 1), "card");
    new ui::DropOverlay(area, this, [this](const QMimeData& dados) { recebe(dados); });
    setLayout(ui::column(
        {ui::row({ui::label("LblArquivos", "Arquivos Digitalizados", "heading"), ui::stretch, m_total}), {area, 1}}));
    // The menu comes first: mostraTotal goes through actions() and compares them with m_adicionar
    // and m_selecionarTudo, which createMenu sets.
    createMenu();
    mostraTotal();
    m_total->setText("Nenhuma imagem");

    connect(m_lista, &PageView::doubleClicked, this, &PagesPanel::abrir);
    connect(&m_paginas, &PageModel::rowsRemoved, this, &PagesPanel::mostraTotal);
    // A new page becomes the current one and replaces the selection, so the next command applies
    // to it. mostraTotal runs first, because it brings the list back in place of the empty notice
    // before the list is given the focus.
    connect(&m_paginas, &PageModel::rowsInserted, this, [this](const QModelIndex&, int row) {
        mostraTotal();
        m_lista->selectionModel()->setCurrentIndex(m_paginas.index(row), QItemSelectionModel::ClearAndSelect);
        // The keys of the list work at once, unless the user is typing.
        if (!qobject_cast<QLineEdit*>(window()->focusWidget()))
            m_lista->setFocus();
    });
}

void PagesPanel::createMenu()
{
    m_selecionarTudo = addCommand("Selecionartudo1", "Selecionar tudo", {}, [this] { m_lista->selectAll(); });
    m_menu->addSeparator();
    addCommand("Abrir1", "Abrir", {}, [this] { abrir(); });
    addCommand("Atualizar1", "Atualizar", {}, [this] { atualizar(); });
    m_menu->addSeparator();
    m_adicionar = addCommand("Adicionarimagem1", "Adicionar imagem", QKeySequence::Open,
                             [this] { adicionar(escolheImagens(this), std::identity()); });
    m_menu->addSeparator();
    addCommand("Girarimagem1", "Girar 90 graus", Qt::CTRL | Qt::Key_R, [this] { girar(90); });
    addCommand("Girar1801", "Girar 180 graus", {}, [this] { girar(180); });
    m_menu->addSeparator();
    // Delete works just while the focus is in this panel, so that pressing it in a text field
    // elsewhere in the window removes no pages.
    addCommand("Remover1", "Remover", Qt::Key_Delete, [this] {
        remover();
    })->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

QAction* PagesPanel::addCommand(const QString& objectName, const QString& text, const QKeySequence& keys,
                                std::function<void()> command)
{
    QAction* action = m_menu->addAction(text, keys, this, std::move(command));
    action->setObjectName(objectName);
    // The panel holds the action as well as the menu, so its keys work while the menu is closed.
    // This also makes actions() the list that mostraTotal walks through; the separators are added
    // to the menu alone and do not appear there.
    addAction(action);
    return action;
}

void PagesPanel::mostraTotal()
{
    const int total = m_paginas.rowCount();
    m_total->setText(textoDoTotal(total));
    // Adding stays possible with no pages, selecting all needs two, the rest need one. With one
    // page, 1 > 1 turns "Selecionar tudo" off while 1 > 0 leaves "Remover" on.
    for (QAction* action : actions())
        action->setEnabled(action == m_adicionar || total > (action == m_selecionarTudo ? 1 : 0));
    if (total > 0)
        m_estado->showContent();
    else
        m_estado->showEmpty("Digitalize, solte imagens aqui ou adicione-as com o botão direito.");
}

void PagesPanel::contextMenuEvent(QContextMenuEvent* event)
{
    // indexAt expects viewport coordinates. A right click beside the thumbnails clears the
    // selection, while the menu key keeps it, since its position is no choice of the user's.
    const QPoint naLista = m_lista->viewport()->mapFromGlobal(event->globalPos());
    if (event->reason() == QContextMenuEvent::Mouse && !m_lista->indexAt(naLista).isValid())
        m_lista->clearSelection();
    m_menu->popup(event->globalPos());
}

void PagesPanel::recebe(const QMimeData& dados)
{
    try {
        // A refusal thrown by recebeImagens comes before anything is queued. A file that fails
        // later, during its import, is reported through this function instead.
        adicionar(recebeImagens(dados), [](const QString& motivo) { return drop::falha(": " + motivo).texto; });
    } catch (const drop::Recusa& recusa) {
        // The other program waits until the drop has returned.
        messages::afterMessages(this, [recusa] { messages::warn(recusa.topico, recusa.texto); });
    }
}

// Follows the order of the pages, not that of the clicks: choosing the third and then the first
// gives the first, then the third.
QStringList PagesPanel::selecionados() const
{
    const QStringList todos = m_paginas.arquivos();
    QStringList arquivos;
    for (int row = 0; row < todos.size(); ++row) {
        if (m_lista->selectionModel()->isRowSelected(row))
            arquivos << todos[row];
    }
    return arquivos;
}

QStringList PagesPanel::exigeSelecionados() const
{
    QStringList arquivos = selecionados();
    if (arquivos.isEmpty())
        messages::warn("Aviso", "Nenhuma imagem selecionada!");
    return arquivos;
}

void PagesPanel::abrir()
{
    for (const QString& arquivo : exigeSelecionados())
        abreComPrograma(arquivo);
}

void PagesPanel::atualizar()
{
    // Asks for selecionados rather than exigeSelecionados, so an empty selection brings no
    // warning.
    m_paginas.refresh(paraCada(selecionados(), recarrega), [](const QString&) {});
}

void PagesPanel::adicionar(const QStringList& arquivos, const std::function<QString(const QString&)>& descreveErro)
{
    // Runs once the batch has ended, long after this method may have returned, hence the copy of
    // descreveErro. An empty text means that it went well.
    m_paginas.add(paraCada(arquivos, importaArquivo), [descreveErro](const QString& error) {
        if (!error.isEmpty())
            messages::warn("Arquivo", descreveErro(error));
    });
}

void PagesPanel::girar(int graus)
{
    m_paginas.refresh(paraCada(exigeSelecionados(), [graus](const QString& arquivo) { return gira(arquivo, graus); }),
                      [](const QString& error) {
                          if (!error.isEmpty())
                              messages::error("Scanner", error);
                      });
}

void PagesPanel::remover()
{
    // Taken before the question: a page that arrives behind it becomes the selected one.
    const QStringList arquivos = exigeSelecionados();
    if (arquivos.isEmpty() || !messages::confirm("Scanner", "Deseja remover essa(s) imagem(ns)?"))
        return;
    // Pages are named by file, not by row, because each removal shifts the rows after it.
    for (const QString& arquivo : arquivos)
        m_paginas.remove(arquivo);
}

} // namespace quorvan::scanner
