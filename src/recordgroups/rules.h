#pragma once

#include "recordgroups/grouprows.h"

namespace quorvan::recordgroups {

/// What TFrmBotaoCampo writes for its values: the columns named "InfoAdicional_..." travel together as tagged text.
fieldform::PendingStatement comandoDoFormulario(const QList<fieldform::FieldValue>& valores);

/// A row of a "SUBFORM" group, stamped with the user and the moment.
Edicao edicaoDoSubForm(const QList<fieldform::FieldValue>& valores, bool nova, int codUser, const QDateTime& agora);

/// A row of the other kinds. A new one writes the picked record's key, or else the key that the definition brings,
/// to the column of the "FORMSELECIONA" field; a stored one leaves that column alone.
Edicao edicaoDaLinha(const QList<fieldform::FieldDefinition>& campos, const QList<fieldform::FieldValue>& valores,
                     bool nova, int codEscolhido = 0);

/// Gives the fields that the database sent empty what the grid shows under their captions.
void completaPelaGrade(QList<fieldform::FieldDefinition>& campos, const db::Row& linha);

/// "01310-100"; fewer digits stay as they are.
QString formataCep(const QString& texto);

} // namespace quorvan::recordgroups
