/*
 * Builds the strip that names the current case in two read-only fields, which setCaso fills.
 */
#include "records/caseheader.h"

#include "ui/widgets.h"

#include <QLineEdit>

namespace quorvan::records {

namespace {

QLineEdit* readOnly(const QString& objectName)
{
    auto* edit = ui::named<QLineEdit>(objectName);
    edit->setReadOnly(true);
    // The Tab key passes over the field, but a click still lets the user select and copy its text.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

} // namespace

CaseHeader::CaseHeader(QWidget* parent)
    : QWidget(parent)
    , m_codigoPasta(readOnly("EdtCodPasta"))
    , m_identificacao(readOnly("MmIdentificacao"))
{
    setObjectName("PnlProcesso");
    m_codigoPasta->setFixedWidth(130);
    QLayout* fields =
        ui::row({ui::captioned("Cod. Pasta", m_codigoPasta), {ui::captioned("Identificação", m_identificacao), 1}}, 12);
    QLayout* content = ui::column({ui::label("LblProcesso", "Processo", "heading"), fields}, 4);
    content->setContentsMargins(ui::margin, 10, ui::margin, 12);
    // Made where it stays: each move of a styled tree styles all of it again.
    QWidget* toolbar = ui::panelIn(this, "toolbar");
    toolbar->setLayout(content);
    setLayout(ui::column({toolbar}));
}

void CaseHeader::setCaso(const Caso& caso)
{
    m_codigoPasta->setText(caso.codigoPasta.toUpper());
    // The field has a single line, so line breaks and runs of blanks become one space.
    m_identificacao->setText(caso.identificacao.simplified());
    // setText leaves the cursor at the end, which would scroll a long text out of sight at its
    // start.
    m_identificacao->setCursorPosition(0);
    // The paragraph tag makes Qt treat the tip as rich text and wrap it; escaping keeps characters
    // such as "<" in the text from being read as markup.
    m_identificacao->setToolTip(caso.identificacao.toHtmlEscaped().prepend("<p>"));
}

} // namespace quorvan::records
