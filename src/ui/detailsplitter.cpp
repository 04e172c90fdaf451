#include "ui/detailsplitter.h"

#include "ui/widgets.h"

#include <QApplication>
#include <QPainter>
#include <QSplitter>

namespace quorvan::ui {

namespace {

/// A tall button with its text on its side; checked while the detail is shown.
class SideTab final : public QAbstractButton {
public:
    SideTab(const QString& caption, QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName("GrdLblIfm");
        setText(caption);
        setToolTip("Mostrar ou ocultar o painel");
        setCheckable(true);
        setChecked(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
        setFixedWidth(28);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), underMouse() || hasFocus() ? color::hover : color::surface);
        painter.fillRect(0, 0, 2, height(), isChecked() ? color::success : color::accent);
        ui::icon(isChecked() ? "chevron-right" : "chevron-left", color::blue).paint(&painter, {7, 10, 16, 16});

        QFont heading = font();
        heading.setWeight(QFont::DemiBold);
        painter.setFont(heading);
        painter.setPen(color::blue);
        painter.rotate(90);
        painter.drawText(QRect(36, -width(), height() - 36, width() - 2), Qt::AlignVCenter, text());
    }
};

} // namespace

DetailSplitter::DetailSplitter(QWidget* list, QWidget* detail, QWidget* parent)
    : DetailSplitter(list, detail, Options(), parent)
{
}

DetailSplitter::DetailSplitter(QWidget* list, QWidget* detail, const Options& options, QWidget* parent)
    : DetailSplitter(options, parent)
{
    setParts(list, detail);
}

DetailSplitter::DetailSplitter(const Options& options, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
    , m_splitter(named<QSplitter>("ShpLateral", Qt::Horizontal, this))
    , m_tab(new SideTab(options.caption, this))
{
    setLayout(row({{m_splitter, 1}, m_tab}, 0));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(4);

    connect(m_tab, &QAbstractButton::toggled, this, [this](bool shown) {
        if (!m_alone)
            m_foldedBeside = !shown;
        showParts();
    });
}

QWidget* DetailSplitter::partsParent() const
{
    return m_splitter;
}

void DetailSplitter::setParts(QWidget* list, QWidget* detail)
{
    Q_ASSERT(!m_list && !m_detail);
    m_list = list;
    m_detail = detail;
    list->setMinimumWidth(m_options.listMinimum);
    detail->setMinimumWidth(m_options.detailMinimum);
    // The splitter has taken those made inside it already; this puts them in order.
    m_splitter->addWidget(list);
    m_splitter->addWidget(detail);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setSizes({m_options.listMinimum, m_options.detailWidth});
}

QSize DetailSplitter::minimumSizeHint() const
{
    if (!m_list)
        return QWidget::minimumSizeHint();
    // Narrower than both, the parts take turns.
    return {std::max(m_list->minimumWidth(), m_detail->minimumWidth()) + m_tab->width(),
            QWidget::minimumSizeHint().height()};
}

void DetailSplitter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_list)
        return;
    const int beside = m_list->minimumWidth() + m_splitter->handleWidth() + m_detail->minimumWidth() + m_tab->width();
    if (const bool alone = width() < beside; alone != std::exchange(m_alone, alone)) {
        const QSignalBlocker blocker(m_tab);
        m_tab->setChecked(!alone && !m_foldedBeside);
        showParts();
    }
}

void DetailSplitter::showParts()
{
    if (!m_list)
        return;
    const bool detail = m_tab->isChecked();
    // The part that goes would hand the focus on to the next control that Tab reaches in the other, as a box with its
    // text selected: the tab keeps it instead, so that Space brings the part back.
    if (m_alone) {
        QWidget* going = detail ? m_list : m_detail;
        if (const QWidget* focused = QApplication::focusWidget(); focused && going->isAncestorOf(focused))
            m_tab->setFocus(Qt::OtherFocusReason);
    }
    m_detail->setVisible(detail);
    m_list->setVisible(!m_alone || !detail);
    // A part shown or hidden changes the least height of the splitter, which tells the layouts above only while it is
    // visible. The parts change as the window shows too, before the splitter is visible: were the layouts not told
    // here, the body would keep the room that the hidden part needed, and scroll, until some later change told them.
    m_splitter->updateGeometry();
    updateGeometry();
    m_tab->update();
}

} // namespace quorvan::ui
