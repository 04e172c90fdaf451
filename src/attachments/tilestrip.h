#pragma once

#include <QListView>

namespace quorvan::attachments {

class FileModel;

/// The active files of a model as one row of tiles.
class TileStrip : public QListView {
    Q_OBJECT

public:
    /// Given its parent, it is styled where it stays.
    TileStrip(FileModel* model, bool marksPrincipal, QWidget* parent = nullptr);

    /// Whether the latest double click was on a tile's caption.
    bool isOnCaption() const { return m_onCaption; }

protected:
    /// A right click leaves a selection of several files as it is, for the menu to act on them.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void hideRemoved();

    FileModel* m_model;
    bool m_onCaption = false;
};

} // namespace quorvan::attachments
