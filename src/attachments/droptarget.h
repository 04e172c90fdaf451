#pragma once

#include "ui/dropoverlay.h"

namespace quorvan::attachments {

/// Takes files that are dragged in from a file manager, a mail program or another attachment panel.
class DropTarget : public ui::DropOverlay {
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

protected:
    bool isForeign(const QDropEvent& event) const override;

private:
    void take(const QMimeData& dropped);

    Options m_options;
};

} // namespace quorvan::attachments
