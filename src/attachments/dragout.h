#pragma once

#include "attachments/anexo.h"

#include <QMimeData>

#include <functional>

class QAbstractItemView;

namespace quorvan::attachments {

/// What a drag out of the panel carries. Stored files are fetched when a target first asks for them, so that it gets
/// whole files or, when one fails, none; a drag that nobody takes fetches nothing.
class DraggedFiles : public QMimeData {
    Q_OBJECT

public:
    explicit DraggedFiles(QList<Anexo> anexos);

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    const QList<Anexo> m_anexos;
    mutable std::optional<QVariantList> m_urls;
};

/// Starts such a drag when the pointer moves far enough from a press on that column of the view.
void enableDragOut(QAbstractItemView* view, int column, std::function<QList<Anexo>()> selected);

} // namespace quorvan::attachments
