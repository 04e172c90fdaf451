#pragma once

#include <QListView>

namespace quorvan::scanner {

/// The pages as rows of thumbnails, several of which can be selected.
class PageView : public QListView {
    Q_OBJECT

public:
    explicit PageView(QAbstractItemModel& model);
};

} // namespace quorvan::scanner
