#pragma once

#include "ui/theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

/// Shorthands for building windows. Each result is meant to go into a layout at once, which gives it its owner.
namespace quorvan::ui {

template <typename Widget, typename... Arguments>
Widget* named(const QString& objectName, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(objectName);
    return widget;
}

/// Its text is never read as markup.
QLabel* label(const QString& objectName, const QString& text = {}, const char* role = nullptr);

QPushButton* button(const QString& objectName, const QString& text, const char* role = nullptr);
QToolButton* iconButton(const QString& objectName, const QString& iconName, const QString& toolTip);

/// An input under its caption. The input joins the caption's panel once that is placed, so that it is styled only where
/// it stays.
QWidget* captioned(const QString& caption, QWidget* input);
/// The same with a button beside the input, at its top.
QWidget* captioned(const QString& caption, QWidget* input, QWidget* beside);

/// A widget or nested layout with its stretch factor; without either, empty space that stretches.
struct Item {
    Item(QWidget* widget, int stretch = 0)
        : widget(widget)
        , stretch(stretch)
    {
    }
    Item(QLayout* layout, int stretch = 0)
        : layout(layout)
        , stretch(stretch)
    {
    }
    Item() = default;

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int stretch = 1;
};

inline const Item stretch;

/// `row({name, {notes, 1}, ui::stretch, save})`
QHBoxLayout* row(std::initializer_list<Item> items, int gap = spacing, int around = 0);
QVBoxLayout* column(std::initializer_list<Item> items, int gap = spacing, int around = 0);

/// A plain widget around a layout.
QWidget* panel(QLayout* layout, const char* role = nullptr);

/// A plain widget made inside its parent, for a layout given later: what is built inside it is styled where it stays,
/// whereas a tree that is given another parent is styled all over again.
QWidget* panelIn(QWidget* parent, const char* role = nullptr);

/// Gives the area that layout to scroll, with no frame and no focus of its own, on the background of what holds it.
/// Bars show only where the area is smaller than the layout's minimum; otherwise the layout fills the area. Without a
/// layout, the content's widget waits for one.
void setScrolledContent(QScrollArea* area, QLayout* content);

/// While a window waits for the database to answer a step: its parts take no input and it shows the busy cursor.
void setBusy(QWidget* window, const QList<QWidget*>& parts, bool busy);

/// For content that cannot shrink, such as a grid of tiles: a new scroll area around it.
QScrollArea* scrolling(const QString& objectName, QLayout* content);

/// A scroll area, as setScrolledContent makes one, that sizes its content itself: `place` does so whenever the
/// content's layout changes and whenever the area is resized.
class SizingScrollArea : public QScrollArea {
public:
    /// Given its parent, the content is styled once, where it stays.
    SizingScrollArea(const QString& objectName, QLayout* content, QWidget* parent = nullptr);

protected:
    virtual void place() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace quorvan::ui
