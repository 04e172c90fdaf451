/*
 * Loads the statuses once, on construction, and builds a check box for each in a popup under the
 * line. The boxes hold the state: checked() reads them, and each toggle rewrites the line's text
 * from them. The line stays disabled until endLoad, which runs after success and failure alike.
 */
#include "tasks/statuslist.h"

#include "ui/widgets.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace quorvan::tasks {

StatusList::StatusList()
    : ButtonEdit("CatListFrame", "chevron-down", "Escolher os status")
    , m_popup(ui::panel(ui::column({}, 6, ui::spacing), "popup"))
{
    m_popup->setObjectName("PopStatus");
    m_popup->setParent(this, Qt::Popup);
    m_popup->setAttribute(Qt::WA_NoMouseReplay); // Or the click on the box that closes it would open it again.
    setReadOnly(true);
    setCursor(Qt::ArrowCursor);
    connect(this, &ButtonEdit::buttonClicked, this, &StatusList::dropDown);
    buscaStatusTarefa();
}

void StatusList::buscaStatusTarefa()
{
    setEnabled(false);
    setPlaceholderText("Buscando status, aguarde!");
    m_loader.start(
        listaStatus, [this](const QList<StatusTarefa>& lista) { showStatus(lista); },
        [this](const QString& error) {
            setToolTip(Qt::convertFromPlainText(error, Qt::WhiteSpaceNormal));
            endLoad("Não foi possível carregar os status");
        });
}

void StatusList::showStatus(const QList<StatusTarefa>& lista)
{
    for (const StatusTarefa& status : lista) {
        // QCheckBox takes a single & as a shortcut mark, so it is doubled on a copy; the line
        // shows the name as it came.
        auto* box =
            ui::named<QCheckBox>(QString("ChkStatus%1").arg(status.codigo), QString(status.nome).replace(u'&', "&&"));
        // The initial checks come before the connection, so the text is built once after the loop
        // and not for each box.
        box->setChecked(status.codigo == int(Status::Aberta) || status.codigo == int(Status::EmAtraso));
        connect(box, &QCheckBox::toggled, this, &StatusList::checkLista);
        m_popup->layout()->addWidget(box);
        m_items.append({status, box});
    }
    checkLista();
    endLoad(lista.isEmpty() ? "Nenhum status encontrado" : "Todos");
}

void StatusList::endLoad(const QString& semMarcados)
{
    // The state is settled before the signal, so a slot on loaded() already sees isLoading()
    // false. With no items the line stays disabled.
    m_loading = false;
    setPlaceholderText(semMarcados);
    setEnabled(!m_items.isEmpty());
    emit loaded();
}

QList<int> StatusList::checked() const
{
    QList<int> codigos;
    for (const Item& item : m_items) {
        if (item.box->isChecked())
            codigos.append(item.status.codigo);
    }
    return codigos;
}

void StatusList::checkLista()
{
    QStringList nomes;
    for (const Item& item : std::as_const(m_items)) {
        if (item.box->isChecked())
            nomes.append(item.status.nome);
    }
    setText(nomes.join(" | "));
    // A long list of names shows from its start, not its end.
    setCursorPosition(0);
}

void StatusList::dropDown()
{
    m_popup->resize(m_popup->sizeHint().expandedTo({width(), 0}));
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    // This needs at least one item, which holds because the line is enabled only when there are
    // some.
    m_items.first().box->setFocus();
}

void StatusList::mousePressEvent(QMouseEvent*)
{
    dropDown();
}

void StatusList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Down || event->key() == Qt::Key_F4)
        dropDown();
    else
        ButtonEdit::keyPressEvent(event);
}

} // namespace quorvan::tasks
