#pragma once

#include "fieldform/engine/field.h"

/// The kinds of input behind createField().
namespace quorvan::fieldform {

Field* textField(const FieldDefinition& definition);
Field* memoField(const FieldDefinition& definition);

/// Numbers, dates and times.
Field* valueField(const FieldDefinition& definition, const FieldHost& host);

Field* checkField(const FieldDefinition& definition);
Field* comboField(const FieldDefinition& definition);
Field* colorField(const FieldDefinition& definition);
Field* fontStyleField(const FieldDefinition& definition);

/// The search's view of the form, in which each list gives the text that it shows in place of its key: what a person's
/// lookup and a picture's read.
search::Contexto listsAsShown(search::Contexto contexto);

Field* lookupField(const FieldDefinition& definition, const FieldHost& host, const SearchContext& context);
Field* fileField(const FieldDefinition& definition, const SearchContext& context);

/// A field whose control is of a known class.
template <typename Control>
class Input : public Field {
protected:
    Input(const FieldDefinition& definition, Control* control)
        : Field(definition, control)
        , m_input(control)
    {
        control->setObjectName(definition.name);
    }

    Control* const m_input;
};

} // namespace quorvan::fieldform
