#include "support/look.h"

#include "support/gui.h"
#include "ui/cards/cardlayout.h"
#include "ui/cards/cardlist.h"
#include "ui/cards/cardview.h"
#include "ui/commandbar.h"
#include "ui/elidedlabel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QToolButton>

namespace quorvan::test {

namespace {

/// Ends every slide at once, as the user sees the window once nothing moves any more.
void finishSlides(const QWidget* window)
{
    for (QPropertyAnimation* slide : window->findChildren<QPropertyAnimation*>())
        slide->setCurrentTime(slide->duration());
    QCoreApplication::processEvents(); // Not settle(): the work that a stalled server holds up may still run.
}

/// What shows of that control of a row that scrolls sideways: within each of its ancestors and their masks, and not
/// under the row's arrows. Its whole rect for a control of no such row.
QRegion shownOfRow(const QWidget* control)
{
    const QWidget* area = control->parentWidget();
    while (area && !area->property("wholeControls").toBool())
        area = area->parentWidget();
    if (!area)
        return control->rect();
    const QWidget* arrows = area->parentWidget(); // The row's arrows lie over its ends.
    const auto offset = [&](const QWidget* other) {
        return other->mapTo(control->window(), QPoint()) - control->mapTo(control->window(), QPoint());
    };
    QRegion shown(control->rect());
    for (const QWidget* above = control->parentWidget(); above != arrows->parentWidget();
         above = above->parentWidget()) {
        shown &= above->rect().translated(offset(above));
        if (!above->mask().isEmpty())
            shown &= above->mask().translated(offset(above));
    }
    for (const QToolButton* arrow : arrows->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (arrow->isVisible() && (arrow->objectName() == "PnlLeft" || arrow->objectName() == "PnlRight"))
            shown -= arrow->rect().translated(offset(arrow));
    }
    return shown;
}

} // namespace

bool showsInPart(const QWidget* control)
{
    const QRegion shown = shownOfRow(control);
    return !shown.isEmpty() && shown != QRegion(control->rect());
}

void screenshotScreen(const QString& name, QWidget* front)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QImage shot(screen->geometry().size(), QImage::Format_RGB32);
    shot.fill(QColor(0x30, 0x30, 0x30));
    QPainter painter(&shot);
    QList<QWidget*> windows = QApplication::topLevelWidgets();
    windows.removeIf([](const QWidget* window) { return !window->isVisible() || window->isMinimized(); });
    if (windows.removeOne(front))
        windows.append(front);
    for (const QWidget* window : std::as_const(windows))
        finishSlides(window);
    for (QWidget* window : std::as_const(windows))
        painter.drawPixmap(window->geometry().topLeft() - screen->geometry().topLeft(), window->grab());
    painter.end();
    if (const QString folder = qEnvironmentVariable("QUORVAN_SCREENSHOTS"); !folder.isEmpty() && QDir().mkpath(folder))
        shot.save(QDir(folder).filePath(name + ".png"));
}

void verifyFits(const QString& name)
{
    QWidget* window = test::window(name);
    test::settle();
    // A slide still running, as between the case window's results and a case, would leave a bar part way in.
    finishSlides(window);
    const QRect area = window->screen()->availableGeometry();
    const auto text = [](const QRect& rect) {
        return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };
    if (!area.contains(window->frameGeometry()))
        test::abortTest(QString("%1 stands at %2 on %3").arg(name, text(window->frameGeometry()), text(area)));
    // Windows that hide their title bar show a close button of their own.
    QList<QWidget*> closes = window->findChildren<QWidget*>("PnlFechar");
    closes.removeIf([](const QWidget* close) { return !close->isVisible(); });
    if (closes.size() != 1)
        test::abortTest(QString("%1 shows %2 close buttons of its own").arg(name).arg(closes.size()));
    if (closes[0]->visibleRegion().boundingRect() != closes[0]->rect())
        test::abortTest(name + "'s close button is partly hidden");
    if (!area.contains(QRect(closes[0]->mapToGlobal(QPoint()), closes[0]->size())))
        test::abortTest(name + "'s close button is off the screen");

    // Every bar of commands is whole, where the body cannot scroll it away or after it has been scrolled to, and shows
    // its chosen mode, where its commands are modes of which one is chosen, or else its last command, the one most
    // used.
    for (ui::CommandBar* bar : window->findChildren<ui::CommandBar*>()) {
        if (!bar->isVisible())
            continue;
        const QString where = QString("%1's %2").arg(name, bar->objectName());
        // One within the body, as in a case's tab, is brought into view as the user would scroll to it.
        if (auto* body = window->findChild<QScrollArea*>("PnlCorpo"); body->isAncestorOf(bar)) {
            // A part that the tab makes once it has shown may still change the body's layout after that turn: the
            // bar is brought into view again until it stands whole or the layout has long been quiet.
            // The check below tells what it comes to.
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    body->ensureWidgetVisible(bar, 0, 0);
                    test::settle();
                    return bar->visibleRegion().boundingRect() == bar->rect();
                },
                5000));
        }
        if (bar->visibleRegion().boundingRect() != bar->rect())
            test::abortTest(where + " is cut");
        QList<QToolButton*> commands = bar->findChildren<QToolButton*>();
        commands.removeIf(
            [](const QToolButton* command) { return command->property("role") != "command" || !command->isVisible(); });
        if (commands.isEmpty())
            test::abortTest(where + " shows no command");
        const auto chosen = std::ranges::find_if(commands, [](const QToolButton* command) {
            return command->isChecked() && command->group() && command->group()->exclusive();
        });
        const QToolButton* kept = chosen != commands.end() ? *chosen : commands.last();
        if (shownOfRow(kept) != QRegion(kept->rect()) || kept->visibleRegion().boundingRect() != kept->rect())
            test::abortTest(QString("%1's %2 \"%3\" is out of sight")
                                .arg(where, chosen != commands.end() ? "chosen mode" : "last command", kept->text()));
    }

    // Where the controls of a row that scrolls sideways do not all fit, as the commands of a bar or the tabs and
    // markers of a case at twice the size, each shows whole or not at all.
    for (const QScrollArea* row : window->findChildren<QScrollArea*>()) {
        if (!row->isVisible() || !row->property("wholeControls").toBool())
            continue;
        const QWidget* bar = row;
        while (bar != window && !qobject_cast<const ui::CommandBar*>(bar))
            bar = bar->parentWidget();
        const QString where = QString("%1's %2").arg(name, (bar != window ? bar : row)->objectName());
        for (const QWidget* control : row->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible())
                continue;
            const QString text = control->property("text").toString().trimmed();
            const QString named = QString("%1's \"%2\"").arg(where, text.isEmpty() ? control->objectName() : text);
            if (showsInPart(control))
                test::abortTest(named + " shows only in part");
            // The chosen one of a row of tabs stays in sight.
            if (const auto* tab = qobject_cast<const QAbstractButton*>(control);
                row->property("keepsRevealed").toBool() && tab && tab->isChecked() && tab->group()
                && tab->group()->exclusive() && shownOfRow(control) != QRegion(control->rect()))
                test::abortTest(named + ", the one chosen, is out of sight");
        }
    }
}

namespace {

QString described(const QWidget* widget)
{
    const QRect rect = widget->geometry();
    QStringList path;
    for (const QWidget* ancestor = widget; ancestor && !ancestor->isWindow(); ancestor = ancestor->parentWidget()) {
        if (!ancestor->objectName().isEmpty())
            path.prepend(ancestor->objectName());
    }
    return QString("%1 (%2) at %3,%4 %5x%6")
        .arg(path.join('/'), widget->metaObject()->className())
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

bool holds(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && holds(item->layout(), widget)))
            return true;
    }
    return false;
}

/// Placed by its parent's layout, rather than laid over the others on purpose, as a grip or an overlay is.
bool placedByLayout(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && holds(parent->layout(), widget);
}

/// The content of a scroll area, which is larger than its view by design.
bool scrolls(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    const auto* area = parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

/// A single line of plain text that the widget cannot show whole; a label that elides or wraps says so itself.
bool cutsItsText(const QWidget* widget)
{
    QString text;
    int room = 0;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->textFormat() == Qt::RichText || qobject_cast<const ui::ElidedLabel*>(label)
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return false;
        // One that wraps needs the height of all its lines.
        if (label->wordWrap())
            return !label->text().isEmpty() && label->heightForWidth(label->width()) > label->height();
        text = label->text();
        room = label->contentsRect().width() - 2 * label->margin() - 2 * label->indent();
    } else if (const auto* box = qobject_cast<const QLineEdit*>(widget); box && box->isReadOnly()) {
        // A value that the user cannot change is shown whole, as a label shows it.
        QStyleOptionFrame option;
        option.initFrom(box);
        const QRect inside = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        text = box->displayText();
        room = inside.width() - box->textMargins().left() - box->textMargins().right() - 4;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // A button that paints itself, such as one with its text on its side, is not measured here.
        const auto* tool = qobject_cast<const QToolButton*>(button);
        if (!(qobject_cast<const QPushButton*>(button) || qobject_cast<const QCheckBox*>(button)
              || qobject_cast<const QRadioButton*>(button)
              || (tool && tool->toolButtonStyle() != Qt::ToolButtonIconOnly)))
            return false;
        text = button->text();
        room = button->width();
        text.remove(u'&');
    }
    if (text.isEmpty() || text.contains(u'\n'))
        return false;
    return widget->fontMetrics().horizontalAdvance(text) > room;
}

} // namespace

bool showsFocusRing(QWidget* control)
{
    // The ring may hug less than the whole control, as it does a text's lines.
    QRect area = control->rect();
    if (const auto* ring = control->findChild<QWidget*>("FocusRing", Qt::FindDirectChildrenOnly);
        ring && ring->isVisible())
        area = ring->geometry();
    const QImage image = control->grab(area).toImage();
    const int edge = int(image.devicePixelRatio()); // The middle of a ring of two pixels.
    if (image.width() < 8 * edge || image.height() < 8 * edge)
        return true;
    const auto ringAt = [&](int x, int y) {
        const QColor pixel = image.pixelColor(x, y);
        return std::abs(pixel.red() - 0xFF) + std::abs(pixel.green() - 0x80) + std::abs(pixel.blue() - 0x40) < 60;
    };
    const auto side = [&](auto at, int length) {
        int ring = 0;
        for (int i = length / 4; i < 3 * length / 4; ++i)
            ring += at(i);
        return ring * 10 >= (length / 2) * 9;
    };
    const int w = image.width();
    const int h = image.height();
    return side([&](int x) { return ringAt(x, edge); }, w) && side([&](int x) { return ringAt(x, h - 1 - edge); }, w)
        && side([&](int y) { return ringAt(edge, y); }, h) && side([&](int y) { return ringAt(w - 1 - edge, y); }, h);
}

namespace {

const QAbstractButton* exclusive(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && button->isCheckable() && (button->group() ? button->group()->exclusive() : button->autoExclusive())
             ? button
             : nullptr;
}

bool sameGroup(const QWidget* one, const QWidget* other)
{
    const QButtonGroup* group = exclusive(one)->group();
    return group ? group == exclusive(other)->group() : one->parentWidget() == other->parentWidget();
}

} // namespace

void verifyLaidOut(const QString& name)
{
    verifyLaidOut(test::window(name));
}

void verifyLaidOut(QWidget* window)
{
    const QString name = window->objectName();
    test::settle();
    finishSlides(window);
    QStringList faults;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.removeIf([](const QWidget* widget) { return !widget->isVisible() || widget->size().isEmpty(); });
    for (const QWidget* widget : std::as_const(widgets)) {
        if (cutsItsText(widget))
            faults << described(widget) + " cuts its text";
        if (!placedByLayout(widget))
            continue;
        if (!scrolls(widget) && !widget->parentWidget()->rect().contains(widget->geometry()))
            faults << described(widget) + " stands beyond " + described(widget->parentWidget());
        for (const QWidget* sibling : std::as_const(widgets)) {
            if (sibling < widget && sibling->parentWidget() == widget->parentWidget() && placedByLayout(sibling)
                && sibling->geometry().intersects(widget->geometry()))
                faults << described(widget) + " overlaps " + described(sibling);
        }
    }
    if (!faults.isEmpty())
        test::abortTest(name + ": " + faults.join("; "));
}

namespace {

/// A line that ends inside a word and the next that goes on with it, where the word as a whole fits a line. With
/// `joints`, a word wider than its line breaks after a dash or a slash of its own, or anywhere where it has none.
QString brokenWord(const QString& text, qsizetype end, const std::function<bool(const QString&)>& fitsALine,
                   bool joints)
{
    const auto inWord = [&](qsizetype i) { return i >= 0 && i < text.size() && !text[i].isSpace(); };
    if (!inWord(end - 1) || !inWord(end))
        return {};
    qsizetype from = end;
    while (inWord(from - 1))
        --from;
    qsizetype to = end;
    while (inWord(to))
        ++to;
    const QString word = text.mid(from, to - from);
    const bool joint = text[end - 1] == u'-' || text[end - 1] == u'/';
    return fitsALine(word) || (joints && !joint && word.mid(0, end - from).contains(QRegularExpression("[-/]")))
             ? text.mid(from, end - from) + "|" + text.mid(end, to - end)
             : QString();
}

} // namespace

void verifyNothingCut(QWidget* window)
{
    test::settle();
    finishSlides(window);
    QStringList faults;
    if (const auto* body = window->findChild<QScrollArea*>("PnlCorpo");
        body && body->horizontalScrollBar()->maximum() > 0)
        faults << QString("the body scrolls sideways by %1 pixels").arg(body->horizontalScrollBar()->maximum());
    // Nor does a part of it, but a row of controls that shows each whole or not at all, or a grid, whose columns the
    // user can widen.
    for (const QScrollArea* part : window->findChildren<QScrollArea*>()) {
        if (part->isVisible() && part->objectName() != "PnlCorpo" && !part->property("wholeControls").toBool()
            && part->horizontalScrollBar()->maximum() > 0)
            faults << QString("%1 scrolls sideways by %2 pixels")
                          .arg(described(part))
                          .arg(part->horizontalScrollBar()->maximum());
    }
    for (const QToolButton* chip : window->findChildren<QToolButton*>()) {
        if (chip->isVisible() && chip->property("role") == "chip"
            && (chip->width() < chip->sizeHint().width() || !chip->parentWidget()->rect().contains(chip->geometry())))
            faults << described(chip) + " is cut";
    }
    for (const QTextEdit* pane : window->findChildren<QTextEdit*>()) {
        if (!pane->isVisible())
            continue;
        const qreal room = pane->document()->textWidth() - 2 * pane->document()->documentMargin();
        const QFontMetricsF metrics(pane->font());
        for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; i + 1 < (layout ? layout->lineCount() : 0); ++i) {
                const QTextLine line = layout->lineAt(i);
                const QString broken = brokenWord(
                    block.text(), line.textStart() + line.textLength(),
                    [&](const QString& word) { return metrics.horizontalAdvance(word) < room / 2; }, false);
                if (!broken.isEmpty())
                    faults << described(pane) + " breaks \"" + broken + "\"";
            }
        }
    }
    for (const ui::CardList* list : window->findChildren<ui::CardList*>()) {
        if (!list->isVisible())
            continue;
        QList<ui::CardRef> refs;
        QSet<const ui::CardText*> captions; // Those that name the values beside them, which show whole.
        for (const ui::Card& card : list->cards()) {
            refs.append(ui::CardRef{.key = card.key});
            for (const ui::CardLine& line : card.lines)
                captions.insert(&line.label);
        }
        for (const ui::CardRef& ref : std::as_const(refs)) {
            const ui::CardLayout card = list->view()->layoutOf(ref);
            // A text's widest line tells how wide its lines may be.
            QHash<const ui::CardText*, int> widest;
            for (const ui::CardLayout::Text& text : card.texts)
                widest[text.source] = std::max(widest[text.source], text.rect.width());
            for (const ui::CardLayout::Text& text : card.texts) {
                if (captions.contains(text.source) && text.line.endsWith(u'…'))
                    faults << described(list) + " cuts its caption \"" + text.source->text + "\"";
            }
            for (qsizetype i = 0; i + 1 < card.texts.size(); ++i) {
                const ui::CardLayout::Text& text = card.texts[i];
                if (card.texts[i + 1].source != text.source || text.line.endsWith(u'…'))
                    continue;
                const QString& whole = text.source->text;
                const qsizetype start = whole.indexOf(text.line);
                const QString broken =
                    start < 0
                        ? QString()
                        : brokenWord(
                            whole, start + text.line.size(),
                            [&](const QString& word) { return text.font->width(word) <= widest[text.source]; }, true);
                if (!broken.isEmpty())
                    faults << described(list) + " breaks \"" + broken + "\"";
            }
        }
    }
    faults.removeDuplicates();
    if (!faults.isEmpty())
        test::abortTest(window->objectName() + ": " + faults.join("; "));
}

void verifyScrollsOnce(QWidget* window)
{
    test::settle();
    const auto* body = window->findChild<QScrollArea*>("PnlCorpo");
    if (!body || !body->verticalScrollBar()->isVisible())
        return;
    for (const QAbstractScrollArea* inner : body->widget()->findChildren<QAbstractScrollArea*>()) {
        if (inner->isVisible() && inner->verticalScrollBar()->isVisible())
            test::abortTest(window->objectName() + " scrolls, and so does " + described(inner) + " within it");
    }
}

void verifyFilesLeaveRoom(QWidget* window)
{
    test::settle();
    const auto* body = window->findChild<QScrollArea*>("PnlCorpo");
    for (const QWidget* files : window->findChildren<QWidget*>("PnlArquivo")) {
        bool scrolls = false;
        for (const QWidget* up = files->parentWidget(); up && up != body; up = up->parentWidget())
            scrolls = scrolls || qobject_cast<const QAbstractScrollArea*>(up);
        // Beside the fields, as a column of their own, they take no height of theirs.
        const bool below = 2 * files->width() > body->viewport()->width();
        if (files->isVisible() && below && !scrolls && 2 * files->height() > body->viewport()->height())
            test::abortTest(QString("%1's files take %2 of its %3 pixels")
                                .arg(window->objectName())
                                .arg(files->height())
                                .arg(body->viewport()->height()));
    }
}

void verifyKeyboardReach(const QString& name)
{
    verifyKeyboardReach(test::window(name));
}

void verifyKeyboardReach(QWidget* window)
{
    const QString name = window->objectName();
    window->activateWindow();
    test::settle();
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.removeIf([window](const QWidget* control) {
        return !control->isVisible() || !control->isEnabled() || control->window() != window
            || (control->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || control->focusProxy();
    });
    QSet<QWidget*> reached;
    QStringList order;
    // Twice round each way, so that a control that keeps the key, a trap for the keyboard, shows as the rest not
    // reached.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (qsizetype i = 0; i < 2 * controls.size() + 2; ++i) {
            QWidget* focused = QApplication::focusWidget();
            if (!focused || focused->window() != window)
                test::abortTest(QString("%1 lost the focus after %2 presses of a Tab key").arg(name).arg(i));
            if (!reached.contains(focused))
                order << focused->objectName();
            if (i > 0 && !showsFocusRing(focused))
                test::abortTest(QString("%1: %2 has the focus and shows no ring").arg(name, described(focused)));
            reached.insert(focused);
            QTest::keyClick(focused, key);
        }
    }
    QStringList missed;
    for (QWidget* control : std::as_const(controls)) {
        // Of a group of exclusive buttons, as radio buttons are, Tab reaches the chosen one, and the arrows the others.
        if (!reached.contains(control)
            && !(exclusive(control) && std::ranges::any_of(reached, [&](const QWidget* other) {
                     return exclusive(other) && sameGroup(control, other);
                 })))
            missed << described(control);
    }
    if (!missed.isEmpty())
        test::abortTest(name + ": neither Tab nor Shift+Tab reaches " + missed.join(", ") + "; they go "
                        + order.join(" > "));
}

} // namespace quorvan::test
