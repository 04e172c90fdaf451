#pragma once

#include "support/gui.h"
#include "ui/cards/cardlist.h"

/// Drives a card list as a user would. Each helper scrolls to the card first and settles afterwards.
namespace quorvan::test {

void clickCard(ui::CardList* list, int key, Qt::KeyboardModifiers modifiers = {});
/// The key of the first-level card whose first line reads that title.
int cardTitled(const ui::CardList* list, const QString& title);

void clickChildCard(ui::CardList* list, int key, Qt::KeyboardModifiers modifiers = {});

/// On a first-level card: on the line that shows that text, or without one beside its lines (on the first where only
/// the lines take the mouse).
void doubleClickCard(ui::CardList* list, int key, const QString& text = {});

/// Opens the menu of a first-level card and chooses the command of that text.
void chooseInCardMenu(ui::CardList* list, int key, const QString& command);
/// The same through startChoiceInMenu(), with its `wait` and without settling.
void startChoiceInCardMenu(ui::CardList* list, int key, const QString& command, const Wait& wait);

} // namespace quorvan::test
