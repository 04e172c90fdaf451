#pragma once

#include "records/casetabs.h"

#include <QWidget>

namespace quorvan::records {

/// What the case window asks of the frame under its tab strip.
///
/// A frame is built for one case at every click on its tab and at every verificaFrameInformacao(), is told to
/// PopulaCampos(), and is discarded at the next. What must outlive it goes into estado().
class CaseFrame : public QWidget {
    Q_OBJECT

public:
    CaseFrame(const QString& objectName, AbaDoCaso aba, QWidget* parent);

    const AbaDoCaso& aba() const { return m_aba; }

    /// Always the same case; its texts and portfolio follow an edit of its header.
    const Caso& caso() const { return m_aba.caso; }

    /// The records to select and the filters, to read and to write.
    EstadoAbas& estado();

    /// Starts the load, which begins with consultaAba(), and returns at once.
    virtual void PopulaCampos() = 0;

    /// For the case window, as it discards the frame: a late answer no longer changes what the next frame reads.
    void release();

signals:
    /// The user may not see this tab. The window shows the reason in place of the frame.
    void refused(const QString& motivo);

private:
    AbaDoCaso m_aba;
    std::optional<EstadoAbas> m_released;
};

} // namespace quorvan::records
