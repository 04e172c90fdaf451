/*
 * Plays the mouse on a ui::CardList, with cards named by key. reach() turns a key into a CardRef
 * and scrolls it into view, besideLines() picks the point to press, and the clicks and menus go to
 * that point in the viewport. Scrolling has to come first, because it moves the cards under the
 * point.
 */
#include "support/cards.h"

#include "support/gui.h"
#include "ui/cards/cardview.h"

#include <QTest>

namespace quorvan::test {

namespace {

ui::CardRef reach(ui::CardList* list, int key, bool child)
{
    const auto* model = static_cast<const ui::CardModel*>(list->view()->model());
    const std::optional<ui::CardRef> card = child ? model->findChild(key) : model->find(key);
    // A hidden view counts as not showing the card, even if the model has it.
    if (!card || !list->view()->isVisible())
        abortTest(QString("%1 shows no card %2").arg(list->objectName()).arg(key));
    list->view()->scrollTo(model->indexOf(*card));
    return *card;
}

/// Beside the card's lines, or on its first line where only the lines take the mouse.
QPoint besideLines(const ui::CardList* list, const ui::CardRef& card)
{
    const QRect rect = list->view()->rectOf(card);
    if (const QList<QRect> lines = list->view()->layoutOf(card).lines;
        list->view()->reach() == ui::CardReach::Lines && !lines.isEmpty())
        return lines.first().center();
    // Three pixels below the top edge, centred: a card whose top is at 40 is pressed at 43. A card
    // with no lines gets this point too.
    return {rect.center().x(), rect.top() + 3};
}

void clickOn(ui::CardList* list, const ui::CardRef& card, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, modifiers, besideLines(list, card));
    settle();
}

} // namespace

void clickCard(ui::CardList* list, int key, Qt::KeyboardModifiers modifiers)
{
    clickOn(list, reach(list, key, false), modifiers);
}

int cardTitled(const ui::CardList* list, const QString& title)
{
    for (const ui::Card& card : list->cards()) {
        // Of two cards with the same first line, the earlier one wins; a card with no lines has no
        // title to match.
        if (!card.lines.isEmpty() && card.lines.first().value.text == title)
            return card.key;
    }
    abortTest(QString("%1 shows no card \"%2\"").arg(list->objectName(), title));
}

void clickChildCard(ui::CardList* list, int key, Qt::KeyboardModifiers modifiers)
{
    clickOn(list, reach(list, key, true), modifiers);
}

void doubleClickCard(ui::CardList* list, int key, const QString& text)
{
    const ui::CardRef card = reach(list, key, false);
    QPoint point = besideLines(list, card);
    if (!text.isEmpty()) {
        const ui::CardLayout parts = list->view()->layoutOf(card);
        const auto found = std::ranges::find(parts.texts, text, &ui::CardLayout::Text::line);
        if (found == parts.texts.end())
            abortTest("The card does not show " + text);
        // Presses the text itself in place of the point beside the lines.
        point = found->rect.center();
    }
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->view()->viewport(), Qt::LeftButton, {}, point);
    settle();
}

void chooseInCardMenu(ui::CardList* list, int key, const QString& command)
{
    // reach() runs as an argument of besideLines(), so the card is in view before its point is
    // measured.
    chooseInMenu(list->view()->viewport(), besideLines(list, reach(list, key, false)), command);
}

void startChoiceInCardMenu(ui::CardList* list, int key, const QString& command, const Wait& wait)
{
    startChoiceInMenu(list->view()->viewport(), besideLines(list, reach(list, key, false)), command, wait);
}

} // namespace quorvan::test
