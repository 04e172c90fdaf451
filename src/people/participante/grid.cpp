/*
 * Shows the parties of a case in a two-column table and lets the user pick a role from a list
 * inside the cell. The model holds the working copy of the parties, and changes are kept as a
 * state on the row, which also sets its font and colour. A choice goes from the combo box through
 * the delegate to setData, while additions and removals come in through GridParticipante. The
 * editor window reads the result back with participantes().
 */
#include "people/participante/grid.h"

#include "ui/theme.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace quorvan::people {

namespace {

using Estado = Participante::Estado;

// Colunas is the number of columns, 2 here, so a new column goes before it.
enum Coluna { Tipo, Pessoa, Colunas };

/// The names that the role column offers.
constexpr int TiposRole = Qt::UserRole;

// Added rows are bold and underlined, changed ones italic and underlined, removed ones italic and
// struck out; any other state keeps the plain font.
QFont fonteDe(Estado estado)
{
    QFont font;
    font.setBold(estado == Estado::Adicionado);
    font.setItalic(estado == Estado::Alterado || estado == Estado::Removido);
    font.setUnderline(estado == Estado::Adicionado || estado == Estado::Alterado);
    font.setStrikeOut(estado == Estado::Removido);
    return font;
}

class TipoDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // Drawn after the cell, whose background would otherwise cover it. With the right edge at
        // 219 the arrow takes the pixels 199 to 212, which leaves a margin of seven.
        m_arrow.paint(painter, QRect(option.rect.right() - 20, option.rect.center().y() - 6, 14, 14));
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* lista = new QComboBox(parent);
        lista->setObjectName("CmbTpParticipante");
        // The names come through the model's own role, so the delegate needs no list that would
        // have to follow a reload.
        lista->addItems(index.data(TiposRole).toStringList());
        auto* self = const_cast<TipoDelegate*>(this); // Signals are not const.
        // activated fires on a choice by the user and not on setCurrentIndex, so filling the
        // editor does not commit it. The choice is stored and the list closed at once, without
        // waiting for the cell to lose focus.
        connect(lista, &QComboBox::activated, self, [self, lista] {
            emit self->commitData(lista);
            emit self->closeEditor(lista);
        });
        // Queued, so that the view can first place and fill the editor that is returned here; the
        // popup then opens in the right spot.
        QMetaObject::invokeMethod(lista, &QComboBox::showPopup, Qt::QueuedConnection);
        return lista;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* lista = static_cast<QComboBox*>(editor);
        // A text that is not on offer, such as the "REMOVIDO" of a removed row, gives -1 and
        // leaves the box without a choice. Its text is then empty, which setData ignores.
        lista->setCurrentIndex(lista->findText(index.data().toString()));
    }

private:
    QIcon m_arrow = ui::icon("chevron-down", ui::color::muted);
};

} // namespace

// Holds the parties and the names of the roles. Apart from reset, rows are only appended or
// changed, so a row number keeps pointing to the same party.
class ParticipantesModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    const QList<Participante>& participantes() const { return m_participantes; }

    void reset(QList<Participante> participantes, const QList<TpParticipante>& tipos)
    {
        beginResetModel();
        m_participantes = std::move(participantes);
        m_tipos.clear();
        for (const TpParticipante& tipo : tipos)
            m_tipos.append(tipo.nome);
        endResetModel();
    }

    void append(Participante parte)
    {
        // The new row gets the old count as its number: with three rows, 0 to 2, it becomes row 3.
        beginInsertRows({}, rowCount(), rowCount());
        m_participantes.append(std::move(parte));
        endInsertRows();
    }

    // Used for a new role and for a removal alike. Both columns are reported as changed, because
    // the state decides the look of the whole row.
    void change(int linha, const QString& tipo, Estado estado)
    {
        m_participantes[linha].tipo = tipo;
        m_participantes[linha].estado = estado;
        emit dataChanged(index(linha, Tipo), index(linha, Pessoa));
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_participantes.size());
    }

    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : Colunas; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == Tipo ? "tipo de participante" : "Pessoa";
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index).setFlag(Qt::ItemIsEditable, index.column() == Tipo);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Participante& parte = m_participantes[index.row()];
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == Tipo ? parte.tipo : parte.pessoa;
        case Qt::FontRole:
            return fonteDe(parte.estado);
        case Qt::ForegroundRole:
            return parte.estado == Estado::Removido ? ui::color::muted : ui::color::text;
        case TiposRole:
            return m_tipos;
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int) override
    {
        // A list that is left without a choice changes nothing.
        const QString tipo = value.toString();
        // Choosing the same role again also ends here, so looking into the list does not mark the
        // row as changed.
        if (tipo.isEmpty() || tipo == m_participantes[index.row()].tipo)
            return false;
        change(index.row(), tipo, Estado::Alterado);
        return true;
    }

private:
    QList<Participante> m_participantes;
    QStringList m_tipos;
};

GridParticipante::GridParticipante()
    : m_model(new ParticipantesModel(this))
{
    setObjectName("GridParticipante");
    ui::setRole(this, "boxed");
    setModel(m_model);
    // The view does not take ownership of a delegate, so the parent has to delete it.
    setItemDelegateForColumn(Tipo, new TipoDelegate(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // Only keys open the editor by themselves; clicks are handled below, so that a single one is
    // enough.
    setEditTriggers(EditKeyPressed | AnyKeyPressed);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(30);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(Tipo, 220);

    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // AllEditTriggers forces the editor open although no mouse trigger is set above.
        if (index.column() == Tipo)
            edit(index, AllEditTriggers, nullptr);
    });
}

void GridParticipante::setParticipantes(QList<Participante> participantes, const QList<TpParticipante>& tipos,
                                        int codParticipante)
{
    // Looked up before the list is moved into the model. An unknown key gives the size of the
    // list, say 3 for three rows, and the check below then falls back to row 0.
    const qsizetype linha =
        std::ranges::find(participantes, codParticipante, &Participante::codigo) - participantes.begin();
    m_model->reset(std::move(participantes), tipos);
    setCurrentIndex(m_model->index(linha < m_model->rowCount() ? static_cast<int>(linha) : 0, Tipo));
}

const QList<Participante>& GridParticipante::participantes() const
{
    return m_model->participantes();
}

int GridParticipante::linhaSelecionada() const
{
    // Without a selection value(0) is an invalid index, whose row is -1; callers test for that.
    return selectionModel()->selectedRows().value(0).row();
}

void GridParticipante::adiciona(int codPessoa, const QString& pessoa)
{
    // The key and the role stay at their defaults; the selection moves to the role cell of the new
    // row, where the role is still to be picked.
    m_model->append({.codPessoa = codPessoa, .pessoa = pessoa, .estado = Estado::Adicionado});
    setCurrentIndex(m_model->index(m_model->rowCount() - 1, Tipo));
}

// The row stays in the list, since the save learns of the removal from its state. The text
// replaces the name of the role in the working copy.
void GridParticipante::marcaRemovido(int linha)
{
    m_model->change(linha, "REMOVIDO", Estado::Removido);
}

void GridParticipante::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (participantes().isEmpty()) {
        // The table draws its contents on the viewport, so the hint has to be painted there and
        // not on the widget itself.
        QPainter painter(viewport());
        painter.setPen(ui::color::muted);
        painter.drawText(viewport()->rect(), Qt::AlignCenter, "<Nenhum registro encontrado>");
    }
}

} // namespace quorvan::people
