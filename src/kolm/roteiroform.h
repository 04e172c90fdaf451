#pragma once

#include "db/rows.h"
#include "fieldform/engine/definition.h"
#include "shared/reply.h"

#include <QPointer>

namespace quorvan::fieldform {
class RecordForm;
}

/// The form of a financial script's own record, on the field engine's record form.
namespace quorvan::kolm {

enum class ModoRoteiro {
    Novo,
    Copia, ///< A new script, filled from another.
    Edicao,
};

/// The rows of FN_KOLM_CampoRoteiro, read by position: caption, hint, column, type word, length, the statement of a
/// list or lookup, the rule ("NOT NULL" or a validation query), current value (a title's or bar's colour), current key
/// (a title's points, a bar's height), line. An amount is shown with its currency.
QList<fieldform::FieldDefinition> camposDoRoteiro(const db::Rows& rows);

/// A new form at every opening, so that nothing of an earlier script or use is left. `salvo` gets the script's key.
QPointer<fieldform::RecordForm> abreFormularioRoteiro(ModoRoteiro modo, int codigoRoteiro, QWidget* opener,
                                                      Reply<int> salvo);

} // namespace quorvan::kolm
