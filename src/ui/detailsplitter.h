#pragma once

#include <QWidget>

namespace quorvan::ui {

/// A list beside its detail, with a divider to drag and a tab at the right edge that folds the detail away.
class DetailSplitter : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QString caption = "Informação Detalhada";
        int listMinimum = 560;
        int detailMinimum = 400;
        int detailWidth = 424;
    };

    DetailSplitter(QWidget* list, QWidget* detail);
    DetailSplitter(QWidget* list, QWidget* detail, const Options& options);
};

} // namespace quorvan::ui
