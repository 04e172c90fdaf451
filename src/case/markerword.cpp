/*
 * Draws one marker as a rounded pill and keeps the record behind it. A click alone changes
 * nothing, as the button's own toggling is overridden to do nothing; the owner calls setMarcado()
 * when the switch is allowed. Painting goes by the check state, saving by the record, so the two
 * have to agree.
 */
#include "case/markerword.h"

#include "ui/theme.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextDocument>

namespace quorvan::cases {

MarkerWord::MarkerWord(Marcador marcador)
    : m_marcador(std::move(marcador))
{
    setText(m_marcador.caption);
    // Qt wraps a tooltip only when it is rich text, so the plain hint is converted; the conversion
    // also escapes characters such as "<".
    if (!m_marcador.hint.isEmpty())
        setToolTip(Qt::convertFromPlainText(m_marcador.hint, Qt::WhiteSpaceNormal));
    setToolTipDuration(20'000);
    setCheckable(true);
    setChecked(m_marcador.marcado);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MarkerWord::setMarcado(bool marcado)
{
    // Both copies change together: marcador() hands out the record, paintEvent() looks at
    // isChecked().
    m_marcador.marcado = marcado;
    setChecked(marcado);
}

QSize MarkerWord::sizeHint() const
{
    // Room for either look, so that a switch moves no other word.
    const int width =
        std::max(fontMetrics().horizontalAdvance(text()), QFontMetrics(ownFont()).horizontalAdvance(text()));
    return {width + 24, 28};
}

void MarkerWord::paintEvent(QPaintEvent*)
{
    const QColor own = m_marcador.fontColor.isValid() ? m_marcador.fontColor : ui::color::blue;
    QColor tint = own;
    tint.setAlphaF(0.1F);
    const QColor ground = isChecked() ? tint : underMouse() ? ui::color::hover : QColor(Qt::white);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? ui::color::accent : isChecked() ? own : ui::color::line);
    painter.setBrush(ground);
    // Moved in by half a pixel, the one-pixel outline falls on whole pixels and stays sharp: a
    // height of 28 gives an outline of 27 and ends of radius 13.5.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(outline, outline.height() / 2, outline.height() / 2);

    painter.setPen(isChecked() ? own : ui::color::muted);
    painter.setFont(isChecked() ? ownFont() : font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

QFont MarkerWord::ownFont() const
{
    QFont own = m_marcador.fontStyle.appliedTo(font());
    // A family that is not installed is passed over, and the widget's own stays.
    if (QFontDatabase::hasFamily(m_marcador.fontName))
        own.setFamily(m_marcador.fontName);
    // At 96 dots per inch, 9 points make 12 pixels; the division drops the rest, so 10 points make
    // 13. A size of 0 keeps that of the widget.
    if (m_marcador.fontSize > 0)
        own.setPixelSize(m_marcador.fontSize * 4 / 3); // The database speaks of points.
    return own;
}

} // namespace quorvan::cases
