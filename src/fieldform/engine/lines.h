#pragma once

#include "fieldform/engine/field.h"

/// How fields are laid out.
namespace quorvan::fieldform {

/// The fields that have a control, line by line. Neighbours of one line number and step share a line, as far as they
/// fit; titles, rules, comments and groups stand alone.
QList<QList<Field*>> splitIntoLines(const QList<Field*>& fields);

/// A widget that holds the controls of one line under their captions.
QWidget* createLine(const QList<Field*>& fields);

} // namespace quorvan::fieldform
