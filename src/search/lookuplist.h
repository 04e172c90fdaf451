#pragma once

#include "search/source.h"

#include <QListView>
#include <QStringListModel>

namespace quorvan::search {

/// The rows of a quick search, dropped down under their field. Closing it in any way but those of escaped() and
/// left() chooses the highlighted row.
class LookupList : public QListView {
    Q_OBJECT

public:
    explicit LookupList(QWidget* field);

    /// Drops down with the first row highlighted.
    void offer(QList<Escolha> escolhas);

    /// Closes without a choice.
    void leave();

signals:
    void highlighted(const QString& texto);
    void chosen(const quorvan::search::Escolha& escolha);
    void escaped();

    /// The user went back to the field: up from the first row, or by typing on.
    void left();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void place();
    void take();

    QStringListModel m_texts;
    QList<Escolha> m_escolhas;
};

} // namespace quorvan::search
