#pragma once

#include "fieldform/engine/pending.h"

#include <QWidget>

namespace quorvan::fieldform {

/// The control of a "SUBFORM", "FORMSELECIONA" or "FORMSTEP" field: every record group that its query defines.
/// A group writes nothing itself; its owner commits pending() in its own transaction, with its own key.
class GroupField : public QWidget {
    Q_OBJECT

public:
    /// Called once, before the control is shown. It reports its own failures.
    virtual void load(const FieldDefinition& field, const FieldHost& owner) = 0;

    /// On false the user has been told why the owner cannot be saved.
    [[nodiscard]] virtual bool validate() { return true; }

    virtual QList<PendingStatement> pending() const = 0;
};

/// Record groups are built on the engine, so their library hands it this at start-up.
/// Without one, a group field shows only its caption.
using GroupFactory = std::function<GroupField*()>;
void setGroupFactory(GroupFactory factory);

/// Null without a factory.
GroupField* createGroupField();

} // namespace quorvan::fieldform
