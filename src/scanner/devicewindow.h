#pragma once

#include "acquisition/acquisition.h"
#include "shared/reply.h"
#include "ui/window.h"

class QCheckBox;
class QComboBox;

namespace quorvan::scanner {

/// A scanner's own settings, asked for before a scan. SANE drivers bring no window, so this stands in for theirs.
class DeviceWindow : public ui::Window {
    Q_OBJECT

public:
    DeviceWindow(const QString& nome, const acquisition::Choices& choices, Reply<const acquisition::Settings&> chosen);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirma();

    const Reply<const acquisition::Settings&> m_chosen;
    QComboBox* m_resolucao;
    QComboBox* m_modo;
    QComboBox* m_origem;
    QCheckBox* m_frenteVerso;
};

} // namespace quorvan::scanner
