#pragma once

#include "attachments/config.h"
#include "shared/loader.h"
#include "ui/dropoverlay.h"

#include <memory>

namespace quorvan::attachments {

/// Takes files that are dragged in from a file manager, a mail program or another attachment panel.
class DropTarget : public ui::DropOverlay {
    Q_OBJECT

public:
    struct Options {
        QWidget* area = nullptr;                    ///< The parent, unless one of its ancestors is given.
        bool copy = true;                           ///< Files from disk are copied to the temporary tree too.
        QString recusaDeTexto = recusaDeTextoUsual; ///< Says why formatted text is not taken.
        bool formatoInforma = true;                 ///< As Config::formatoInforma.

        /// The host's checks, asked once the drop's data has been taken and before its files are read; it calls
        /// `segue` when they allow the drop, and never when they refuse it, the user having been told why.
        std::function<void(std::function<void()> segue)> mayDrop;

        /// Gets the local files of a drop in which every one passed the checks of extension, size and use.
        std::function<void(const QStringList&)> dropped;
    };

    DropTarget(QWidget* parent, Options options);

    /// Drops a drop whose extension limits are still on their way.
    void cancel();

protected:
    bool isForeign(const QDropEvent& event) const override;

private:
    void take(const QMimeData& dropped);
    void read(std::shared_ptr<const QMimeData> data);

    Options m_options;
    Loader m_extensoes;
};

} // namespace quorvan::attachments
