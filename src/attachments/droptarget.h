#pragma once

#include <QWidget>

#include <functional>

namespace quorvan::attachments {

/// Takes files that are dragged in from a file manager or a mail program. While a drag is over the area, it covers
/// its parent with "Solte o arquivo aqui"; only there can the files be dropped. It needs no place in a layout.
class DropTarget : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QWidget* area = nullptr; ///< The parent, unless one of its ancestors is given.
        bool copy = true;        ///< Files from disk are copied to the temporary tree too.

        /// Asked before anything is read. On false the user has been told why.
        std::function<bool()> mayDrop;

        /// Gets the local files of a drop in which every one passed the checks of extension, size and use.
        std::function<void(const QStringList&)> dropped;
    };

    DropTarget(QWidget* parent, Options options);

    QWidget* area() const { return m_options.area; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isForeign(const QDropEvent& event) const;
    bool acceptIfOver(QDropEvent& event) const;
    void drop(QDropEvent& event);

    Options m_options;
};

} // namespace quorvan::attachments
