/*
 * Breaks a list of fields into lines, then builds one line's widget at a time. splitIntoLines()
 * lets continues() decide whether a field joins the line before it; createLine() sets widths and
 * puts captions over the controls. The controls must exist before either step, since both measure
 * or place them.
 */
#include "fieldform/engine/lines.h"

#include "ui/widgets.h"

namespace quorvan::fieldform {

using enum FieldType;

namespace {

constexpr int mostPerLine = 4;
constexpr int mostCheckBoxWidth = 520;

/// 0 for a control that stretches.
int widthOf(FieldType type)
{
    switch (type) {
    case Integer:
    case Float:
    case Money:
    case Percent:
    case Date:
    case Time:
    case CepBusca:
        return 140;
    case DateTime:
        return 190;
    default:
        return 0;
    }
}

// Comparing with the last field is enough, as the earlier ones passed the same test to get in. A
// field whose line number is zero stands alone.
bool continues(const QList<Field*>& line, const Field& next)
{
    const FieldDefinition& last = line.last()->definition();
    if (!line.last()->isInput() || !next.isInput() || !last.line || last.line != next.definition().line
        || last.step != next.definition().step)
        return false;

    // Sums the preferred widths of the check boxes alone: of three that want 200 each, two make
    // 400 and fit, while the third would make 600 and starts a new line.
    int checkBoxes = 0;
    for (const Field* field : line)
        checkBoxes += field->type() == CheckBox ? field->control()->sizeHint().width() : 0;
    return line.size() < mostPerLine
        && (next.type() != CheckBox || checkBoxes + next.control()->sizeHint().width() <= mostCheckBoxWidth);
}

QWidget* underCaption(const Field& field)
{
    const FieldDefinition& definition = field.definition();
    const bool captioned =
        field.isInput() ? field.type() != CheckBox : field.type() == Comment || field.type() == Shape;
    if (!captioned || definition.caption.trimmed().isEmpty())
        return field.control();

    QLabel* caption = ui::label(definition.labelName, definition.caption, field.isInput() ? "caption" : "heading");
    caption->setWordWrap(!field.isInput());
    return ui::panel(ui::column({caption, field.control()}, 3));
}

} // namespace

QList<QList<Field*>> splitIntoLines(const QList<Field*>& fields)
{
    QList<QList<Field*>> lines;
    for (Field* field : fields) {
        if (!field->control())
            continue;
        // The empty test must come first, since last() needs an element.
        if (lines.isEmpty() || !continues(lines.last(), *field))
            lines.emplaceBack();
        lines.last().append(field);
    }
    return lines;
}

QWidget* createLine(const QList<Field*>& fields)
{
    QHBoxLayout* row = ui::row({}, 12);
    const bool withMemo = std::ranges::any_of(fields, [](const Field* field) { return field->type() == Memo; });
    bool stretches = false;
    for (const Field* field : fields) {
        const int width = widthOf(field->type());
        const bool wide = width == 0 && field->type() != CheckBox;
        if (width > 0)
            field->control()->setFixedWidth(width);
        if (field->type() == CheckBox) // Level with the inputs beside it.
            field->control()->setMinimumHeight(26);
        const Qt::Alignment alignment = withMemo ? Qt::AlignTop : Qt::AlignBottom;
        row->addWidget(underCaption(*field), wide ? 1 : 0, field->isInput() ? alignment : Qt::Alignment());
        stretches |= wide;
    }
    // With no control to take the spare width, a trailing stretch does, which keeps the fixed ones
    // together at the left.
    if (!stretches)
        row->addStretch(1);
    // Needs at least one field, which splitIntoLines() guarantees for its lines.
    if (fields.first()->type() == Titulo)
        row->setContentsMargins(0, 4, 0, 0);
    return ui::panel(row);
}

} // namespace quorvan::fieldform
