#pragma once

#include <QListView>
#include <QPointer>
#include <QStringListModel>

#include <functional>

namespace quorvan::ui {

/// The rows of a quick search, dropped down under their field. Closing it in any way but those of escaped() and
/// left() chooses the highlighted row.
class DropList : public QListView {
    Q_OBJECT

public:
    explicit DropList(QWidget* field);

    /// Drops down with the first row highlighted.
    void offer(const QStringList& texts);

    /// Closes without a choice.
    void leave();

signals:
    void highlighted(const QString& text);
    void chosen(int row);
    void escaped();

    /// The user went back to the field: up from the first row, or by typing on.
    void left();
    /// Up from the first row, just before left().
    void leftUpwards();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void place();
    void take();

    QStringListModel m_texts;
};

/// A field's drop list, made the first time that it is offered: most fields never drop one down, and a list view is
/// most of what a field costs to make.
class FieldDropList {
public:
    /// `wire` connects the list to the field as it is made.
    FieldDropList(QWidget* field, std::function<void(DropList* list)> wire);

    /// Drops the list down, making it first if need be.
    void offer(const QStringList& texts);

    bool isShown() const { return m_list && m_list->isVisible(); }
    void hide();
    void leave();

private:
    QWidget* m_field;
    std::function<void(DropList*)> m_wire;
    QPointer<DropList> m_list;
};

} // namespace quorvan::ui
