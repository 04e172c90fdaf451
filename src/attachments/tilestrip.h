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
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void hideRemoved();

    FileModel* m_model;
    bool m_onCaption = false;
};

} // namespace quorvan::attachments
