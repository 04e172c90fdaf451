#pragma once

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

/// A new form at every opening, so that nothing of an earlier script or use is left. `salvo` gets the script's key.
QPointer<fieldform::RecordForm> abreFormularioRoteiro(ModoRoteiro modo, int codigoRoteiro, QWidget* opener,
                                                      Reply<int> salvo);

} // namespace quorvan::kolm
