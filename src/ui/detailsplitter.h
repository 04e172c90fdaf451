#pragma once

#include <QWidget>

class QAbstractButton;
class QSplitter;

namespace quorvan::ui {

/// A list beside its detail, with a divider to drag and a tab at the right edge that folds the detail away. Where the
/// two do not fit side by side, as on a small screen, one is shown at a time: the list, until the tab shows the detail.
class DetailSplitter : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QString caption = "Informação Detalhada";
        int listMinimum = 560;
        int detailMinimum = 400;
        int detailWidth = 424;
    };

    explicit DetailSplitter(QWidget* list, QWidget* detail, QWidget* parent = nullptr);
    DetailSplitter(QWidget* list, QWidget* detail, const Options& options, QWidget* parent = nullptr);

    /// Made before its parts, which setParts() then places. Parts made inside partsParent() are styled where they stay,
    /// whereas a styled tree that is given another parent is styled all over again.
    explicit DetailSplitter(const Options& options, QWidget* parent = nullptr);
    QWidget* partsParent() const;
    void setParts(QWidget* list, QWidget* detail);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showParts();

    Options m_options;
    QWidget* m_list = nullptr;
    QWidget* m_detail = nullptr;
    QSplitter* m_splitter;
    QAbstractButton* m_tab;
    bool m_alone = false;        ///< One part at a time.
    bool m_foldedBeside = false; ///< What the user chose while both fitted.
};

} // namespace quorvan::ui
