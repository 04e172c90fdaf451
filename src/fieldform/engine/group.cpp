/*
 * Holds the one factory of group controls, which createGroupField() calls once setGroupFactory()
 * has set it.
 */
#include "fieldform/engine/group.h"

namespace quorvan::fieldform {

namespace {

GroupFactory groupFactory;

} // namespace

void setGroupFactory(GroupFactory factory)
{
    groupFactory = std::move(factory);
}

GroupField* createGroupField()
{
    return groupFactory ? groupFactory() : nullptr;
}

} // namespace quorvan::fieldform
