#pragma once

#include "records/casetabs.h"
#include "shared/rights.h"

#include <QWidget>

namespace quorvan::records {

/// What the case window asks of the frame under its tab strip.
///
/// A frame is built for one case at every click on its tab and at every verificaFrameInformacao(), is told to
/// populaCampos(), and is discarded at the next. What must outlive it goes into estado().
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
    virtual void populaCampos() = 0;

    /// For the case window, as it discards the frame: a late answer no longer changes what the next frame reads.
    void release();

protected:
    /// Runs a command once the checks allow it, asked on a worker (see Direitos). A command of the selected records
    /// captures them; a change of selection drops it, as does the frame's end.
    void comDireitos(QList<Pergunta> perguntas, std::function<void()> comando);
    Direitos& direitos() { return m_direitos; }

signals:
    /// The user may not see this tab. The window shows the reason in place of the frame.
    void refused(const QString& motivo);

private:
    AbaDoCaso m_aba;
    std::optional<EstadoAbas> m_released;
    Direitos m_direitos;
};

} // namespace quorvan::records
