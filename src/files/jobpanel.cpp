/*
 * Draws one job's state as a row with icon, texts, size and bar. Each setStatus call repaints the
 * whole row from the JobStatus it gets; only the icon and the bar's role are kept until they
 * change. The cancel button merely emits cancelRequested, and the row shows the cancel once a
 * later status carries it.
 */
#include "files/jobpanel.h"

#include "files/fileicon.h"
#include "shared/text.h"
#include "ui/elidedlabel.h"
#include "ui/widgets.h"

#include <QProgressBar>

namespace quorvan::files {

namespace {

constexpr QSize iconSize(34, 34);

QString sizeText(const JobStatus& status)
{
    // A measured total goes before the file's own size. With neither known the text stays empty.
    const qint64 size = status.total > 0 ? status.total : status.size;
    if (size < 0)
        return {};
    return (status.done > 0 ? TamanhoArquivoFormatado(status.done) + " de " : QString())
         + TamanhoArquivoFormatado(size);
}

} // namespace

JobPanel::JobPanel(QWidget* parent)
    : QWidget(parent)
    , m_icon(ui::label("ImgIconCLASS"))
    , m_title(ui::label("LabelTtlCLASS", {}, "heading"))
    , m_routine(new ui::ElidedLabel("LabelRtnCLASS"))
    , m_size(ui::label("LabelSizeCLASS", {}, "caption"))
    , m_bar(ui::named<QProgressBar>("progressCLASS"))
    , m_cancel(ui::iconButton("ImgCloseCLASS", "close", "Interromper"))
{
    setObjectName("PanelCLASS");
    ui::setRole(this, "listRow");
    setFixedHeight(fixedHeight);
    m_icon->setFixedSize(iconSize);
    m_cancel->setIconSize({14, 14});
    m_bar->setTextVisible(false);
    setLayout(ui::row(
        {m_icon, {ui::column({ui::row({{m_title, 1}, m_cancel}), ui::row({{m_routine, 1}, m_size}), m_bar}, 4), 1}}, 10,
        10));
    connect(m_cancel, &QToolButton::clicked, this, &JobPanel::cancelRequested);
}

void JobPanel::setStatus(const JobStatus& status)
{
    // m_file starts without a value, which differs even from an empty name, so the first status
    // always sets an icon.
    if (std::exchange(m_file, status.file) != status.file) {
        const QIcon icon = status.file.isEmpty() ? ui::icon("cloud", ui::color::blue) : fileIcon(status.file);
        m_icon->setPixmap(icon.pixmap(iconSize, devicePixelRatioF()));
    }
    const bool complete = status.total > 0 && status.done >= status.total;
    m_title->setText(status.title);
    m_routine->setText(status.cancelled ? "Cancelando" : complete ? "Concluido" : status.routine);
    m_size->setText(sizeText(status));
    m_cancel->setHidden(!status.cancellable);
    m_cancel->setEnabled(!status.cancelled);
    showProgress(status, complete);
    layout()->activate(); // Or a size that has grown would be drawn clipped once.
}

void JobPanel::showProgress(const JobStatus& status, bool complete)
{
    // A range of 0 to 0 makes QProgressBar show a busy bar, for work without a measure. Otherwise
    // it counts percent: 50 of 200 bytes gives 25.
    m_bar->setMaximum(status.total > 0 ? 100 : 0);
    if (status.total > 0)
        m_bar->setValue(static_cast<int>(status.done * 100 / status.total));

    const char* role = status.cancelled ? "danger" : complete ? "success" : "";
    if (m_bar->property("role").toString() != role)
        ui::setRole(m_bar, role);
}

} // namespace quorvan::files
