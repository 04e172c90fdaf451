#pragma once

#include "support/journey.h"
#include "ui/grid/resultgrid.h"

/// The Kolm module as the journeys open it.
namespace quorvan::test {

ui::ResultGrid* gridKolm(const QWidget* modulo);

/// Opens the module by its tile and waits for the first tab's rows.
QWidget* abreKolm(Journey& journey);

} // namespace quorvan::test
