/*
 * Shows a detail and hands its links and its printing on. A new detail replaces the text, the
 * pictures and what printTo() will print. A click or key first goes through the browser, whose
 * anchorClicked only raises a flag; the handler then passes on the target that it read beforehand.
 * Printing asks the module for a printer and goes on in printTo() once the user has accepted.
 */
#include "ui/html/htmlpane.h"

#include "platform/library.h"
#include "shared/background.h"
#include "shared/messages.h"
#include "shared/session.h"
#include "ui/html/htmldocument.h"
#include "ui/html/printing.h"
#include "ui/html/printmodule.h"
#include "ui/textwrap.h"
#include "ui/widgets.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace quorvan::ui {

namespace {

/// Loads the module the first time; a failure throws, and the next call tries again.
QuorvanAskForPrinter* askForPrinter()
{
    static QuorvanAskForPrinter* const function =
        platform::moduleFunction<QuorvanAskForPrinter>(printModuleFile, "quorvan_ask_for_printer");
    return function;
}

} // namespace

HtmlPane::HtmlPane(const QString& objectName, QWidget* parent)
    : QTextBrowser(parent)
    , m_pictures([this] { document()->markContentsDirty(0, document()->characterCount()); })
{
    setObjectName(objectName);
    // The document asks for pictures as it is laid out and gets null for one still on its way.
    // When one arrives, the callback above marks the whole text dirty, and the new layout finds
    // it.
    setDocument(new HtmlDocument([this](const QUrl& address) { return m_pictures.picture(address); }, this));
    wrapUnbrokenRunsAnywhere(document());
    document()->setDocumentMargin(margin);
    setOpenLinks(false);

    // The signal's QUrl has mangled the tags of a command, so the event handlers pass on the anchor's own text.
    connect(this, &QTextBrowser::anchorClicked, this, [this] { m_linkActivated = true; });
}

void HtmlPane::setDetail(const HtmlDetail& detail)
{
    m_detail = detail;
    // Must come before setHtml(), which may already ask for the new pictures: clearing afterwards
    // would cancel their fetches.
    m_pictures.clear();
    document()->clear();
    setHtml(detail.html);
    fitWords(document());
}

void HtmlPane::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    fitWords(document());
}

void HtmlPane::askAndPrint()
{
    // The dialog is a child of the pane, so the pane outlives the answer.
    const PrinterChosen chosen = [this](std::shared_ptr<QPagedPaintDevice> printer) { printTo(std::move(printer)); };
    // The module is loaded inside the guard, so that a failure to load it is handled there too.
    messages::guarded("Impressão", [&] { askForPrinter()(this, "Quorvan", &chosen); });
}

void HtmlPane::printTo(std::shared_ptr<QPagedPaintDevice> device) const
{
    // The job takes its own copy of the detail and does not capture the pane, so a later
    // setDetail() does not change what is printed.
    background::run([device = std::move(device), detail = m_detail, pool = Session::current().pool()] {
        messages::guarded("Impressão", [&] {
            if (!printHtml(*device, detail.html, printHeader(detail, *pool)))
                messages::error("Impressão", "Não foi possível imprimir.");
        });
    });
}

void HtmlPane::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = named<QMenu>("PopupDadosHTML", this);
    // popup() returns while the menu is still open, so the menu has to delete itself.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const char* name, const QString& text, auto command) {
        QAction* action = menu->addAction(text, this, command);
        action->setObjectName(name);
        return action;
    };
    add("SelecionarTudo1", "Selecionar Tudo", &HtmlPane::selectAll);
    add("Copiar1", "Copiar", &HtmlPane::copy)->setEnabled(textCursor().hasSelection());
    menu->addSeparator();
    add("Imprimir1", "Imprimir", &HtmlPane::askAndPrint)->setEnabled(!m_detail.html.isEmpty());
    menu->popup(event->globalPos());
}

void HtmlPane::keyPressEvent(QKeyEvent* event)
{
    // Read before the base class handles the key, which may move the cursor off the link.
    const QString target = textCursor().charFormat().anchorHref();
    QTextBrowser::keyPressEvent(event);
    passOnIfActivated(target);
}

void HtmlPane::mouseReleaseEvent(QMouseEvent* event)
{
    const QString target = anchorAt(event->pos());
    QTextBrowser::mouseReleaseEvent(event);
    passOnIfActivated(target);
}

void HtmlPane::passOnIfActivated(const QString& target)
{
    // The flag is lowered even when the target is empty, or it would make a later click count as
    // an activation. After that "#resumo" scrolls to the anchor "resumo", and other targets are
    // emitted.
    if (!std::exchange(m_linkActivated, false) || target.isEmpty())
        return;
    if (target.startsWith(u'#'))
        scrollToAnchor(target.sliced(1));
    else
        emit linkClicked(target);
}

} // namespace quorvan::ui
