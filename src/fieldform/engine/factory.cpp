/*
 * Builds the live field for a definition. Hidden fields become a bare Field without a control,
 * inputs come from their own functions, and titles, rules, comments and groups are plain widgets
 * wrapped in the base Field, which just hands back the definition's value. A control passed to a
 * Field becomes its owner; a field without one needs a parent from the caller.
 */
#include "fieldform/engine/group.h"
#include "fieldform/engine/inputs.h"
#include "shared/links.h"
#include "shared/styletext.h"
#include "ui/html/htmlpane.h"
#include "ui/widgets.h"

namespace quorvan::fieldform {

namespace {

QWidget* captionLabel(const FieldDefinition& definition, const char* role)
{
    QLabel* label = ui::label(definition.labelName, definition.caption, role);
    label->setWordWrap(true);
    return label;
}

QWidget* title(const FieldDefinition& definition)
{
    QWidget* label = captionLabel(definition, "heading");
    // The size applies only together with a valid colour: length 14 then gives "font-size: 14pt;",
    // and length 0 keeps the size of the heading. Without a valid colour the heading's own style
    // stands, whatever the length.
    if (const QColor color = HtmlToColor(definition.text); color.isValid()) {
        const QString size = definition.length > 0 ? QString("font-size: %1pt;").arg(definition.length) : QString();
        label->setStyleSheet("color: " + color.name() + ";" + size);
    }
    return label;
}

QWidget* rule(const FieldDefinition& definition)
{
    const QColor color = HtmlToColor(definition.text);
    auto* line = ui::named<QWidget>(definition.name);
    // The length counts only with a valid colour, and is at least 1, so that a length of 0 still
    // shows a line. Without a colour this is a line of one pixel in the interface's line colour.
    line->setFixedHeight(color.isValid() ? std::max(1, definition.length) : 1);
    line->setStyleSheet("background: " + (color.isValid() ? color : ui::color::line).name());
    return line;
}

QWidget* comment(const FieldDefinition& definition)
{
    auto* pane = new ui::HtmlPane(definition.name);
    pane->setDetail({definition.text});
    // A comment without a height of its own gets 60 pixels.
    pane->setFixedHeight(definition.length > 0 ? definition.length : 60);
    pane->document()->setDocumentMargin(0);
    // Tab passes over the comment on its way between the inputs, while a click can still focus it.
    pane->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(pane, &ui::HtmlPane::linkClicked, pane,
                     [pane](const QString& link) { RotinaDadosHTML(link, pane); });
    return pane;
}

QWidget* groups(const FieldDefinition& definition, const FieldHost& host)
{
    GroupField* group = createGroupField();
    // Without a group field to load, the group is reduced to its caption as a heading.
    if (!group)
        return captionLabel(definition, "heading");
    group->setObjectName(definition.name);
    group->load(definition, host);
    return group;
}

} // namespace

Field* createField(const FieldDefinition& definition, const FieldHost& host, const SearchContext& context)
{
    using enum FieldType;
    // Comes before the choice by type, so a hidden field of any type builds no control and a
    // hidden group loads nothing. Its value() is the definition's value unchanged.
    if (!definition.visible)
        return new Field(definition);

    switch (definition.type) {
    case String:
    case Senha:
    case CodigoBarra:
    case CepBusca:
        return textField(definition);
    case Memo:
        return memoField(definition);
    case Integer:
    case Float:
    case Money:
    case Percent:
    case Date:
    case DateTime:
    case Time:
        return valueField(definition, host);
    case CheckBox:
        return checkField(definition);
    case ComboBox:
        return comboField(definition);
    case ComboColor:
        return colorField(definition);
    case ComboFontStyle:
        return fontStyleField(definition);
    case ComboSql:
    case FormBusca:
    case FormPessoa:
        return lookupField(definition, host, context);
    case ArqImg:
    case ArqBlob:
        return fileField(definition, context);
    case SubForm:
    case FormSeleciona:
    case FormStep:
        return new Field(definition, groups(definition, host));
    case Comment:
        return new Field(definition, comment(definition));
    case Titulo:
        return new Field(definition, title(definition));
    case Shape:
        return new Field(definition, rule(definition));
    case Label:
        return new Field(definition, captionLabel(definition, "caption"));
    // These two get no control even when they are marked visible, and end in the same bare Field
    // as a hidden one.
    case CodigoExterno:
    case FormEnd:
        break;
    }
    return new Field(definition);
}

} // namespace quorvan::fieldform
