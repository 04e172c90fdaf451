#pragma once

#include "db/rows.h"
#include "ui/cards/card.h"

namespace quorvan::ui {

/// One card for each row of a search whose columns say how it looks. It may run on a worker thread.
///
/// Each column after the first whose name contains "LBL_" is a line, unless its value is blank. Caption_FontName,
/// Caption_FontColor and Caption_FontStyle dress the labels and their INF_ namesakes the values. A line's own
/// <column>_FONTNAME, _FONTCOLOR and _FONTSTYLE override those, and <column>_COMANDOEXECUTE is its link.
QList<Card> labelCards(const db::Rows& rows, int keyColumn = 0);

} // namespace quorvan::ui
