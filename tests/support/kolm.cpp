/*
 * Joins Journey's tile click with the gui helpers, so that callers get the module only once its
 * grid has a result.
 */
#include "support/kolm.h"

#include "support/gui.h"

namespace quorvan::test {

ui::ResultGrid* gridKolm(const QWidget* modulo)
{
    return child<ui::ResultGrid>(modulo, "GridKolm");
}

QWidget* abreKolm(Journey& journey)
{
    journey.clickTile(Modulo::Kolm);
    QWidget* modulo = window("FrmModuloKolm");
    waitFor([&] { return gridKolm(modulo)->hasResult(); }, "the first tab's rows");
    return modulo;
}

} // namespace quorvan::test
