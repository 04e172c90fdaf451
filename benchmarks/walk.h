#pragma once

#include "measure.h"
#include "office.h"

/// The walk through the program that `stall_ms` times and `leak_mib` repeats: the tabs of a case and the editors that
/// they open, saves through the editors' own button, and the modules of the main window with their editors.
namespace quorvan::bench {

/// What the walk does at each named step: time it, or only let it finish.
using Step = std::function<void(const QString& name, const Action& action)>;

/// Every tab of the open case, each editor of `editors` opened on it and closed unsaved, those of its assessment's
/// card menu, and the protocol of the entry that the long case has filed a petition with.
void walkThroughCase(GeneratedOffice& office, const test::CaseWindow& consulta, const Step& step);

/// A new progress entry, task, deposit, other number, object and financial entry of a case of ten entries, each saved
/// with "Salvar".
void saveInCase(test::Office& office, const Step& step);

/// Each module of the main window that this walk knows, opened, searched where it searches, its editors opened and
/// closed unsaved, and closed. With `only`, just the modules of those window names.
void walkThroughModules(GeneratedOffice& office, const Step& step, const QStringList& only = {});

/// What only `stall_ms` walks through: the table module, granted to the lawyer for the while, with a record form that
/// has validation queries and one that has record groups, each saved; its tile once the grant is taken back, which the
/// rights refuse; a routine of the report module run over three tasks; and the production module.
void walkFurther(GeneratedOffice& office, const Step& step);

} // namespace quorvan::bench
