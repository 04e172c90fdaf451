/*
 * Gives the lookup field tests a small window that is already on screen when its constructor
 * returns.
 */
#pragma once

#include "search/lookupfield.h"
#include "support/gui.h"
#include "ui/widgets.h"
#include "ui/window.h"

namespace quorvan::test {

/// The least editor: two lookup fields with the same options.
class LookupForm : public ui::Window {
public:
    // The fields share their options and differ in name, so a test can reach either and move
    // between the two. Pending events are run last.
    explicit LookupForm(const search::LookupField::Options& options)
        : Window("FrmTeste")
        , field(new search::LookupField("BtnEdtPrimeiro", options))
        , other(new search::LookupField("BtnEdtSegundo", options))
    {
        setTitle("Teste");
        setBody(ui::column({ui::captioned("Primeiro", field), ui::captioned("Segundo", other), ui::stretch},
                           ui::spacing, ui::margin));
        resize(420, 300);
        showCentred(nullptr);
        settle();
    }

    search::LookupField* field;
    search::LookupField* other;
};

} // namespace quorvan::test
